#pragma once
// The document's figures read on a worker thread, so that the dialog opens at once on any
// document and stays usable while they are read.
//
// The worker reads only what it is given at its start: the document's text, shared read-only
// with the dialog (neither changes it), and a copy of the catalogue of its own. It touches
// nothing of the dialog. Its result goes back through the application's posted tasks
// (ui::Application::Post), so the delivery runs on the user-interface thread, where only the
// dialog lives; the delivery and whether it is still wanted are kept in a state that the
// posted task shares with this object and that only the user-interface thread reads or writes.
// Ending the reading drops its result and waits for the worker, so that no thread is left
// running in the plug-in once the dialog is gone.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "compose/recognition/FigureRecognition.h"
#include "config/IniFile.h"
#include "toolkit/ui/Application.h"

namespace pawnsmith {

struct FiguresRead {
  std::vector<RecognisedFigure> Figures;
  std::exception_ptr Error;  // set when reading failed; Figures is then empty
};

class FigureReading {
public:
  using Delivery = std::function<void(FiguresRead result)>;
  // Runs on the worker before it reads: a test holds the worker there (a gate) to see the dialog
  // while it reads.
  using WorkerHook = std::function<void()>;

  // Starts the worker on text; deliver runs once on application's user-interface thread with
  // the result, unless the reading is ended first. The application must outlive this object.
  FigureReading(ui::Application& application, std::shared_ptr<const std::string> text,
                std::optional<IniFile> catalogue, Delivery deliver, WorkerHook beforeReading = {});
  // Drops the result and waits for the worker to end.
  ~FigureReading();
  FigureReading(const FigureReading&) = delete;
  FigureReading& operator=(const FigureReading&) = delete;

private:
  struct Shared {
    Delivery Deliver;               // user-interface thread only; empty once dropped
    std::atomic<bool> Stop{false};  // set when dropped: the worker reads no further line
  };

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace pawnsmith
