#include "plugin/Activation.h"

#include <exception>

namespace pawnsmith {

namespace {

void Report(const ActivationErrorReporter& reportError, const std::string& message) noexcept {
  try {
    if (reportError) reportError(message);
  } catch (...) {
    // Nothing more can be done without letting the error into the host.
  }
}

}  // namespace

void RunActivation(const char* hostText, const char* secondText, const DialogFactory& createDialog,
                   const ReturnTextCallback& returnText, const ActivationErrorReporter& reportError) {
  try {
    std::string text = hostText ? hostText : "";
    const std::string second = secondText ? secondText : "";
    {
      // The dialog goes before the host is called back, on every path.
      std::unique_ptr<ActivationDialog> dialog = createDialog();
      if (!dialog) throw std::runtime_error("The Pawnsmith dialog could not be created");
      dialog->UseHostText(text);
      if (dialog->ShowModal() == ModalResultOK) text = dialog->ResultText(text);
    }
    if (returnText) returnText(text.c_str(), second.c_str());
  } catch (const std::exception& e) {
    Report(reportError, e.what());
  } catch (...) {
    Report(reportError, "Unknown error in the Pawnsmith plug-in");
  }
}

}  // namespace pawnsmith
