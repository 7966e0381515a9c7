#pragma once
// The Qt 6 backend of the user-interface layer. A form runs as a QDialog built from the model
// (FormWindow.h); message boxes are QMessageBoxes and the colour chooser is QColorDialog.
//
// It works inside a program that has its own QApplication (it uses that one) and inside a
// plug-in loaded by a host that has none: then it creates one for its own lifetime, which must
// not end while the host's code still runs Qt through it. Creating one needs a display; without
// one the constructor throws an Error saying so instead of letting Qt end the process.
//
// Idle tasks step from a zero-interval timer, one step per pass of the event loop, so that the
// user's events come between steps. Posted tasks run from a call queued to an object of the
// user-interface thread, which Qt delivers there from any thread.
#include <memory>

#include "toolkit/ui/Application.h"

class QApplication;
class QObject;
class QTimer;
class QWidget;

namespace pawnsmith::qt {

class QtApplication : public ui::Application {
public:
  QtApplication();
  ~QtApplication() override;

  ui::ModalResult RunModal(ui::Form& form) override;
  void ShowMessage(std::string_view text, ui::MessageKind kind) override;
  bool AskYesNo(std::string_view text) override;
  std::optional<std::string> AskText(std::string_view prompt, std::string_view text) override;
  void ShowPendingChanges() override;
  bool ExecuteColorDialog(ui::ColorDialog& dialog) override;

  // Whether this object created the process's QApplication (rather than found the host's).
  bool OwnsQApplication() const { return owned_ != nullptr; }

  // The window message boxes and the colour chooser belong to: the modal window on top, if any.
  static QWidget* DialogParent();

protected:
  void IdleWorkArrived() override;
  void PostedWorkArrived() override;

private:
  // Qt keeps references to argc and argv for the QApplication's whole life.
  int argc_ = 1;
  char programName_[10] = "Pawnsmith";
  char* argv_[2] = {programName_, nullptr};
  std::unique_ptr<QApplication> owned_;
  std::unique_ptr<QTimer> idleTimer_;
  std::unique_ptr<QObject> postedTarget_;  // lives on the user-interface thread
};

}  // namespace pawnsmith::qt
