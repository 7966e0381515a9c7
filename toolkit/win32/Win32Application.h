#pragma once
// The Win32 backend of the user-interface layer. A form runs as a modal dialog window built from
// the model (FormWindow.h) on the calling thread, which must be the thread of the host's user
// interface; message boxes are MessageBoxA and the colour chooser is ChooseColorA, both owned by
// the dialog while it shows (before that, by the host's active window).
//
// Creating the application registers the backend's window classes with the module the code is
// linked into (the plug-in DLL) and removes them again when the last application object goes.
// Where no window can be opened at all (wine without an X display) the constructor throws an
// Error saying so.
//
// Idle tasks step in the dialog's modal loop whenever no message waits (IdleMessages.h); posted
// tasks run from a message to a window of the backend's own (PostedWindow.h).
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/ui/Application.h"
#include "toolkit/ui/Control.h"
#include "toolkit/ui/PaintBox.h"
#include "toolkit/win32/GLViewSurface.h"
#include "toolkit/win32/PostedWindow.h"
#include "toolkit/win32/Win32Api.h"
#include "toolkit/win32/WindowClasses.h"

namespace pawnsmith::win32 {

class FormWindow;

class Win32Application : public ui::Application {
public:
  Win32Application();
  ~Win32Application() override;

  ui::ModalResult RunModal(ui::Form& form) override;
  void ShowMessage(std::string_view text, ui::MessageKind kind) override;
  bool AskYesNo(std::string_view text) override;
  std::optional<std::string> AskText(std::string_view prompt, std::string_view text) override;
  void ShowPendingChanges() override;
  bool ExecuteColorDialog(ui::ColorDialog& dialog) override;

  // While a form runs: its window, and the windows of its controls (nullptr otherwise). For
  // programs that drive the dialog as a user would, and for tests.
  HWND WindowOf(const ui::Form& form) const;
  HWND WindowOf(const ui::Control& control) const;
  // Whether an OpenGL view draws with OpenGL, and why not; what it shows, read back from OpenGL.
  const GLViewSurface* ViewOf(const ui::PaintBox& view) const;
  std::optional<ViewPixels> CaptureView(const ui::PaintBox& view) const;

  // OpenGL views draw without OpenGL (a plain panel that says so), for a machine whose OpenGL
  // driver misbehaves; also how the tests see such a machine. Takes effect for forms run
  // afterwards; an offscreen canvas that asks (WglCanvas.h) stops at its next drawing.
  void SetOpenGLAllowed(bool allowed) { openGLAllowed_ = allowed; }
  bool OpenGLAllowed() const { return openGLAllowed_; }

  // The module whose window classes the backend registered, for windows of those classes.
  HINSTANCE Instance() const { return classes_.Instance(); }

  // The window dialogs of the application belong to: the running form on top, else the window
  // that is active on this thread (the host's), else none.
  HWND DialogOwner() const;

protected:
  // A task may come while the loop waits inside GetMessage (from a message another thread
  // sent): a posted message wakes the loop, which then steps.
  void IdleWorkArrived() override;
  void PostedWorkArrived() override;

private:
  FormWindow* Running(const ui::Form& form) const;

  WindowClasses classes_;
  std::unique_ptr<PostedWindow> posted_;  // goes before the classes
  std::vector<FormWindow*> running_;  // innermost last
  std::array<COLORREF, 16> customColors_{};
  bool openGLAllowed_ = true;
};

}  // namespace pawnsmith::win32
