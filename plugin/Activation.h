#pragma once
// One activation of the plug-in: the host's text in, the dialog shown modally, the text out
// through the host's callback. Independent of how the functions are exported.
#include <functional>
#include <memory>
#include <string>

#include "compose/editor/FigureInPlace.h"

namespace pawnsmith {

// What an activation needs of its dialog.
class ActivationDialog {
public:
  virtual ~ActivationDialog() = default;
  // Shows the dialog modally and returns its modal result (1 is OK).
  virtual int ShowModal() = 0;
  virtual const std::string& FigureText() const = 0;
  // The host's text, given before the dialog is shown, so that it can offer the figures in it.
  virtual void UseHostText(const std::string& /*text*/) {}
  // The host's text after OK: by default the figure appended after its last line.
  virtual std::string ResultText(const std::string& hostText) const { return AppendFigure(hostText, FigureText()); }
};

inline constexpr int ModalResultOK = 1;

using DialogFactory = std::function<std::unique_ptr<ActivationDialog>()>;
using ReturnTextCallback = std::function<void(const char* text, const char* secondText)>;
// Told about an error that ended the activation before the callback.
using ActivationErrorReporter = std::function<void(const std::string& message)>;

// Runs one activation. Null texts count as empty. No exception leaves this function: when the
// dialog cannot be created or shown, the error goes to reportError and returnText is not called.
void RunActivation(const char* hostText, const char* secondText, const DialogFactory& createDialog,
                   const ReturnTextCallback& returnText, const ActivationErrorReporter& reportError);

}  // namespace pawnsmith
