/*
 * Runs forms, message boxes, the text prompt and the colour chooser as modal windows on the
 * user-interface thread. The stack of running form windows ties them together: RunModal pushes and
 * pops it, its top owns whatever opens next, and lookups by form or control search it. Queries
 * about a form that is not running therefore give null or nothing. Failures to show a message box
 * or the colour chooser are thrown as Error, while a cancelled chooser is an ordinary false.
 */
#include "toolkit/win32/Win32Application.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string>

#include "base/Errors.h"
#include "toolkit/ui/ColorDialog.h"
#include "toolkit/ui/Form.h"
#include "toolkit/win32/FormWindow.h"
#include "toolkit/win32/ModuleInstance.h"
#include "toolkit/win32/PaintBoxBinding.h"
#include "toolkit/win32/TextDialog.h"

namespace pawnsmith::win32 {

namespace {

// Wine without an X display has no window driver: every window fails. Better to know before a
// dialog is half made.
void RequireWindows(HINSTANCE instance) {
  // Needs the form class registered already. The window is never shown.
  HWND probe = CreateWindowExA(0, kFormWindowClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  if (!probe)
    throw Error("The Pawnsmith dialog cannot open a window (error " + std::to_string(GetLastError()) +
                "): there is no display to show it on");
  DestroyWindow(probe);
}

COLORREF ToColorRef(ui::ColorRef color) {
  if (ui::IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

}  // namespace

// The classes are registered before this body runs, as the probe and the posted window need them.
// If the probe throws, classes_ is already complete and its destructor takes the registration
// back.
Win32Application::Win32Application() : classes_(ModuleInstance()) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  // Loads the class that UpDownBinding creates its controls from.
  controls.dwICC = ICC_UPDOWN_CLASS;
  InitCommonControlsEx(&controls);
  RequireWindows(classes_.Instance());
  posted_ = std::make_unique<PostedWindow>(*this, classes_.Instance());
  customColors_.fill(RGB(255, 255, 255));
}

Win32Application::~Win32Application() = default;

HWND Win32Application::DialogOwner() const {
  if (!running_.empty()) return running_.back()->Handle();
  return GetActiveWindow();
}

ui::ModalResult Win32Application::RunModal(ui::Form& form) {
  // The owner is taken before the push, so a nested form belongs to the one below it and not to
  // itself.
  FormWindow window(form, DialogOwner(), classes_.Instance());
  running_.push_back(&window);
  // Declared after window and so destroyed before it, also when an exception passes: running_
  // never holds a window that is gone.
  struct Pop {
    std::vector<FormWindow*>& running;
    ~Pop() { running.pop_back(); }
  } pop{running_};
  return window.RunModal();
}

void Win32Application::ShowMessage(std::string_view text, ui::MessageKind kind) {
  // A string_view need not end in a zero, which MessageBoxA requires.
  const std::string body(text);
  HWND owner = DialogOwner();
  UINT flags = MB_OK | (kind == ui::MessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION);
  // Without an owner the box still keeps the thread's other windows from being used meanwhile.
  if (!owner) flags |= MB_TASKMODAL;
  if (MessageBoxA(owner, body.c_str(), Title().c_str(), flags) == 0)
    throw Error("Cannot show a message box (error " + std::to_string(GetLastError()) + "): " + body);
}

bool Win32Application::AskYesNo(std::string_view text) {
  const std::string body(text);
  HWND owner = DialogOwner();
  UINT flags = MB_YESNO | MB_ICONQUESTION;
  if (!owner) flags |= MB_TASKMODAL;
  const int answer = MessageBoxA(owner, body.c_str(), Title().c_str(), flags);
  if (answer == 0) throw Error("Cannot show a message box (error " + std::to_string(GetLastError()) + "): " + body);
  return answer == IDYES;
}

std::optional<std::string> Win32Application::AskText(std::string_view prompt, std::string_view text) {
  return RunTextDialog(classes_.Instance(), DialogOwner(), Title(), prompt, text);
}

void Win32Application::ShowPendingChanges() {
  // Without RDW_INVALIDATE only areas already marked as changed are painted, at once instead of
  // when the queue runs empty.
  for (FormWindow* window : running_)
    RedrawWindow(window->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool Win32Application::ExecuteColorDialog(ui::ColorDialog& dialog) {
  CHOOSECOLORA chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = DialogOwner();
  chooser.rgbResult = ToColorRef(dialog.Color());
  chooser.lpCustColors = customColors_.data();
  chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
  // False means either cancelled or failed; the extended error is 0 for a cancel. In both cases
  // the dialog keeps its colour.
  if (!ChooseColorA(&chooser)) {
    if (const DWORD error = CommDlgExtendedError())
      throw Error("Cannot show the colour chooser (error " + std::to_string(error) + ")");
    return false;
  }
  // A system colour comes back as the fixed RGB value the chooser returned.
  dialog.SetColor(static_cast<ui::ColorRef>(chooser.rgbResult & 0x00FFFFFFu));
  return true;
}

void Win32Application::IdleWorkArrived() {
  // WM_NULL does nothing except make GetMessage return. It goes to the innermost form, whose loop
  // is the one running.
  if (!running_.empty()) PostMessageA(running_.back()->Handle(), WM_NULL, 0, 0);
}

void Win32Application::PostedWorkArrived() { posted_->Wake(); }

FormWindow* Win32Application::Running(const ui::Form& form) const {
  for (FormWindow* window : running_)
    if (&window->Form() == &form) return window;
  return nullptr;
}

HWND Win32Application::WindowOf(const ui::Form& form) const {
  FormWindow* window = Running(form);
  return window ? window->Handle() : nullptr;
}

HWND Win32Application::WindowOf(const ui::Control& control) const {
  FormWindow* window = Running(control.Owner());
  return window ? window->WindowOf(control) : nullptr;
}

const GLViewSurface* Win32Application::ViewOf(const ui::PaintBox& view) const {
  FormWindow* window = Running(view.Owner());
  // Null also when the control has no binding or one of another kind, as dynamic_cast passes a
  // null pointer through.
  auto* binding = window ? dynamic_cast<PaintBoxBinding*>(window->BindingOf(view)) : nullptr;
  return binding ? binding->Surface() : nullptr;
}

std::optional<ViewPixels> Win32Application::CaptureView(const ui::PaintBox& view) const {
  FormWindow* window = Running(view.Owner());
  auto* binding = window ? dynamic_cast<PaintBoxBinding*>(window->BindingOf(view)) : nullptr;
  return binding ? binding->Capture() : std::nullopt;
}

}  // namespace pawnsmith::win32
