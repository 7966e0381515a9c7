// The worker that reads a document's figures, and the way its result comes back.
#include "dialog/FigureReading.h"

#include <utility>

#include "platform/fpu/ExtendedPrecision.h"

namespace pawnsmith {

FigureReading::FigureReading(ui::Application& application, std::shared_ptr<const std::string> text,
                             std::optional<IniFile> catalogue, Delivery deliver, WorkerHook beforeReading)
    : shared_(std::make_shared<Shared>()) {
  shared_->Deliver = std::move(deliver);
  worker_ = std::thread([&application, shared = shared_, text = std::move(text), catalogue = std::move(catalogue),
                         beforeReading = std::move(beforeReading)]() mutable {
    FiguresRead result;
    try {
      // A new thread's precision control is the system's, not the one the activation set.
      const platform::ExtendedPrecisionScope precision;
      if (beforeReading) beforeReading();
      if (!shared->Stop) result.Figures = FindFigures(*text, catalogue ? &*catalogue : nullptr, &shared->Stop).Figures;
    } catch (...) {
      result.Error = std::current_exception();
    }
    text.reset();
    try {
      application.Post([shared, result = std::move(result)]() mutable {
        if (!shared->Deliver) return;
        // Delivered once: the delivery may end this reading.
        const Delivery deliver = std::move(shared->Deliver);
        shared->Deliver = nullptr;
        deliver(std::move(result));
      });
    } catch (...) {
      // Without memory to post the result the list stays as it is; nothing may leave a thread.
    }
  });
}

FigureReading::~FigureReading() {
  shared_->Deliver = nullptr;
  shared_->Stop = true;
  if (worker_.joinable()) worker_.join();
}

}  // namespace pawnsmith
