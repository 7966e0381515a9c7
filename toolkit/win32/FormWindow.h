#pragma once
// A form shown as a modal Win32 dialog window: a dialog frame, fixed unless the form may be
// resized (then a sizing frame that stops at the form's minimum, the user's size going to the
// form), with the caption and no buttons in its title bar (no system menu), around a client area
// of exactly the form's size, centred on the work area of its screen when it opens, owned by the
// window that was active when it opened, and every control as a child window at its pixel
// position and size. The mouse wheel goes to the control under the pointer.
//
// Its own message loop runs until the form has a modal result, stepping the application's idle
// tasks while no message waits (IdleMessages.h). The owner is disabled meanwhile
// and re-enabled and re-activated afterwards, as for a modal dialog. The keyboard behaves as in a
// dialog of the platform the dialog comes from: "&" in button captions marks accelerators (Alt+R
// presses "C&reate"), Tab and Shift+Tab move through the controls in the form's creation order,
// no button is bound to Enter or Escape (Enter presses only a button that has the focus). Alt+F4
// (WM_CLOSE) closes the form with Cancel.
//
// The z-order is the form's (the last control on top), independent of the tab order.
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/ui/Form.h"
#include "toolkit/win32/ControlBinding.h"
#include "toolkit/win32/ControlHints.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

class FormWindow {
public:
  static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
  static constexpr DWORD kResizableStyle = kStyle | WS_THICKFRAME;
  static constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

  // Creates the window, hidden, with all controls; owner may be nullptr.
  FormWindow(ui::Form& form, HWND owner, HINSTANCE instance);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND Owner() const { return owner_; }
  HINSTANCE Instance() const { return instance_; }
  ui::Form& Form() const { return form_; }

  // Shows the window and runs its loop until the form has a modal result; returns it.
  ui::ModalResult RunModal();

  // The window that shows the control, or nullptr.
  HWND WindowOf(const ui::Control& control) const;
  ControlBinding* BindingOf(const ui::Control& control) const;

  // The form's pixels are those of a 96-DPI screen; the window's are the screen's, so that the
  // controls keep their proportions to the text (whose fonts follow the DPI) on any screen.
  static constexpr int kFormDpi = 96;
  int ToWindow(int formPixels) const { return MulDiv(formPixels, dpi_, kFormDpi); }
  int ToForm(int windowPixels) const { return MulDiv(windowPixels, kFormDpi, dpi_); }
  // The rectangle's edges in the window's pixels, so that controls that meet still meet.
  RECT ToWindow(const ui::Bounds& bounds) const;

  // The controls' tooltips.
  ControlHints& Hints() { return hints_; }

  // For the bindings: the identifier of the next child window.
  int NextControlId() { return nextId_++; }

  // The window procedure of the form's window class.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  // Keeps the focused control across a loss of the activation; true when it set the focus.
  bool OnActivate(bool active);
  // The binding of a child window or of one of its inner windows.
  ControlBinding* BindingOfWindow(HWND window) const;
  // The binding whose window holds the focus (or whose inner window does).
  ControlBinding* FocusedBinding() const;

  void MirrorForm(ui::Aspect aspect);
  DWORD Style() const { return form_.Resizable() ? kResizableStyle : kStyle; }
  // The window's size for a client area of the form's size.
  SIZE FrameSize(int clientWidth, int clientHeight) const;
  void PlaceWindow();
  void OnSize();
  void Restack();
  // Moves the focus like the Tab key; false when nothing can take it.
  bool MoveFocus(bool backwards);
  void FocusFirstControl();
  // Keys the form handles before the dialog manager: true when the message is done with.
  bool PreTranslate(const MSG& message);
  void Destroy();

  ui::Form& form_;
  HWND owner_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
  int nextId_ = 100;  // clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape
  bool closing_ = false;
  HWND lastFocus_ = nullptr;  // the focused control while another window is active
  std::vector<std::unique_ptr<ControlBinding>> bindings_;  // in the form's creation order: the tab order
  std::unordered_map<const ui::Control*, ControlBinding*> byControl_;
  std::unordered_map<HWND, ControlBinding*> byWindow_;
  ControlHints hints_;
  int dpi_ = kFormDpi;
};

}  // namespace pawnsmith::win32
