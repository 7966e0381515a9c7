#include "toolkit/win32/FormWindow.h"

#include "toolkit/win32/ControlFont.h"

#include "toolkit/ui/Button.h"
#include "toolkit/ui/Control.h"
#include "toolkit/win32/ErrorBoundary.h"
#include "toolkit/win32/IdleMessages.h"
#include "toolkit/win32/WindowClasses.h"

namespace pawnsmith::win32 {

namespace {

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// Gives the owner back on every way out of the modal loop.
class OwnerDisabled {
public:
  explicit OwnerDisabled(HWND owner) : owner_(owner && IsWindowEnabled(owner) ? owner : nullptr) {
    if (owner_) EnableWindow(owner_, FALSE);
  }
  ~OwnerDisabled() { Release(); }
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;
  void Release() {
    if (owner_) EnableWindow(owner_, TRUE);
    owner_ = nullptr;
  }

private:
  HWND owner_;
};

}  // namespace

FormWindow::FormWindow(ui::Form& form, HWND owner, HINSTANCE instance)
    : form_(form), owner_(owner), instance_(instance) {
  window_ = CreateWindowExA(kExStyle, kFormWindowClass, form_.Caption().c_str(), Style(), 0, 0, 0, 0, owner_,
                            nullptr, instance_, this);
  if (!window_)
    throw Error("Cannot create the window of the form " + form_.Name() + " (error " +
                std::to_string(GetLastError()) + ")");
  dpi_ = WindowDpi(window_);
  try {
    PlaceWindow();
    for (ui::Control* control : form_.Controls()) {
      auto binding = BindControl(*control, *this);
      if (!binding) continue;
      byControl_[control] = binding.get();
      byWindow_[binding->Handle()] = binding.get();
      for (HWND inner : binding->InnerWindows()) byWindow_[inner] = binding.get();
      bindings_.push_back(std::move(binding));
    }
    for (const auto& binding : bindings_) binding->Attach();
    Restack();
    form_.SetChangeHook([this](ui::Form&, ui::Aspect aspect) { MirrorForm(aspect); });
  } catch (...) {
    Destroy();
    throw;
  }
}

FormWindow::~FormWindow() { Destroy(); }

void FormWindow::Destroy() {
  form_.SetChangeHook({});
  for (const auto& binding : bindings_) binding->Detach();
  closing_ = true;
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
  byWindow_.clear();
  byControl_.clear();
  bindings_.clear();
}

HWND FormWindow::WindowOf(const ui::Control& control) const {
  ControlBinding* binding = BindingOf(control);
  return binding ? binding->Handle() : nullptr;
}

ControlBinding* FormWindow::BindingOf(const ui::Control& control) const {
  const auto it = byControl_.find(&control);
  return it == byControl_.end() ? nullptr : it->second;
}

ControlBinding* FormWindow::BindingOfWindow(HWND window) const {
  const auto it = byWindow_.find(window);
  return it == byWindow_.end() ? nullptr : it->second;
}

ControlBinding* FormWindow::FocusedBinding() const {
  for (HWND window = GetFocus(); window && window != window_; window = GetParent(window))
    if (ControlBinding* binding = BindingOfWindow(window)) return binding;
  return nullptr;
}

ui::ModalResult FormWindow::RunModal() {
  OwnerDisabled ownerDisabled(owner_);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  FocusFirstControl();
  form_.Shown();

  bool quit = false;
  WPARAM quitCode = 0;
  while (form_.GetModalResult() == ui::ModalResult::None) {
    MSG message;
    const BOOL got = NextMessage(form_.App(), message);
    if (got == 0) {
      quit = true;
      quitCode = message.wParam;
      break;
    }
    if (got == -1) break;
    try {
      if (PreTranslate(message)) continue;
      if (IsDialogMessageA(window_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } catch (...) {
      ReportCurrentError(form_.App());
    }
  }
  // The program is ending: the dialog goes as by its close box.
  if (quit && form_.GetModalResult() == ui::ModalResult::None) form_.UserClose();

  // The owner must be enabled before this window disappears, or Windows activates another
  // program's window instead of it.
  ownerDisabled.Release();
  ShowWindow(window_, SW_HIDE);
  if (owner_ && IsWindow(owner_)) SetActiveWindow(owner_);
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return form_.GetModalResult();
}

bool FormWindow::PreTranslate(const MSG& message) {
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  // Alt+F4 is the keyboard's way to close a window without a system menu; a combo box with the
  // focus would keep it from the default handling (under wine it swallows every system key).
  if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    return true;
  }
  // The wheel turns what lies under the pointer, not what has the focus.
  if (message.message == WM_MOUSEWHEEL) {
    const POINT at{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    HWND under = WindowFromPoint(at);
    if (under && under != message.hwnd && IsChild(window_, under) && BindingOfWindow(under)) {
      SendMessageA(under, WM_MOUSEWHEEL, message.wParam, message.lParam);
      return true;
    }
    return false;
  }
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  if (KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return false;
  MoveFocus(KeyDown(VK_SHIFT));
  return true;
}

bool FormWindow::MoveFocus(bool backwards) {
  const int count = static_cast<int>(bindings_.size());
  if (count == 0) return false;
  auto reachable = [](const ControlBinding& b) {
    return b.TabStop() && IsWindowVisible(b.Handle()) && IsWindowEnabled(b.Handle());
  };
  int at = -1;
  if (ControlBinding* focused = FocusedBinding())
    for (int i = 0; i < count; ++i)
      if (bindings_[static_cast<std::size_t>(i)].get() == focused) at = i;
  const int step = backwards ? count - 1 : 1;
  int next = at < 0 ? (backwards ? count - 1 : 0) : (at + step) % count;
  for (int tried = 0; tried < count; ++tried, next = (next + step) % count) {
    ControlBinding& candidate = *bindings_[static_cast<std::size_t>(next)];
    if (!reachable(candidate)) continue;
    // A list that is open closes before the focus leaves it.
    if (at >= 0) {
      HWND current = bindings_[static_cast<std::size_t>(at)]->Handle();
      if (SendMessageA(current, CB_GETDROPPEDSTATE, 0, 0) == TRUE) SendMessageA(current, CB_SHOWDROPDOWN, FALSE, 0);
    }
    candidate.FocusByTab();
    return true;
  }
  return false;
}

void FormWindow::FocusFirstControl() {
  if (!MoveFocus(false)) SetFocus(window_);
}

void FormWindow::MirrorForm(ui::Aspect aspect) {
  switch (aspect) {
    case ui::Aspect::Caption:
      SetWindowTextA(window_, form_.Caption().c_str());
      break;
    case ui::Aspect::Bounds:
      PlaceWindow();
      break;
    case ui::Aspect::Layout:
      Restack();
      break;
    case ui::Aspect::ModalResult:
      // Wakes the loop, which ends once it sees the result.
      PostMessageA(window_, WM_NULL, 0, 0);
      break;
    default:
      break;
  }
}

RECT FormWindow::ToWindow(const ui::Bounds& b) const {
  return {ToWindow(b.Left), ToWindow(b.Top), ToWindow(b.Left + b.Width), ToWindow(b.Top + b.Height)};
}

SIZE FormWindow::FrameSize(int clientWidth, int clientHeight) const {
  RECT frame{0, 0, ToWindow(clientWidth), ToWindow(clientHeight)};
  AdjustWindowRectEx(&frame, Style(), FALSE, kExStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void FormWindow::PlaceWindow() {
  // The user's own size, come back from the form: the window stays where the user has it.
  RECT client{};
  if (IsWindowVisible(window_) && GetClientRect(window_, &client) && client.right == ToWindow(form_.ClientWidth()) &&
      client.bottom == ToWindow(form_.ClientHeight()))
    return;
  const SIZE size = FrameSize(form_.ClientWidth(), form_.ClientHeight());
  const int width = size.cx;
  const int height = size.cy;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const HMONITOR screen = MonitorFromWindow(owner_ ? owner_ : window_, MONITOR_DEFAULTTOPRIMARY);
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (screen && GetMonitorInfoA(screen, &monitor)) work = monitor.rcWork;
  const int left = work.left + ((work.right - work.left) - width) / 2;
  const int top = work.top + ((work.bottom - work.top) - height) / 2;
  SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Restack() {
  // Each one goes to the top in turn, so the form's last control ends up above all others.
  for (ui::Control* control : form_.Controls())
    if (HWND window = WindowOf(*control))
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (auto* self = static_cast<FormWindow*>(create->lpCreateParams)) {
      self->window_ = window;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  // Nothing may unwind through Windows: an error goes to the framework's handler.
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ReportCurrentError(self->form_.App());
    return 0;
  }
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (ControlBinding* binding = closing_ ? nullptr : BindingOfWindow(header->hwndFrom))
        if (!binding->Mirroring())
          if (const auto result = binding->OnNotify(*header)) return *result;
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HWND asking = reinterpret_cast<HWND>(lParam);
      if (ControlBinding* binding = BindingOfWindow(asking))
        if (HBRUSH brush = binding->OnControlColor(reinterpret_cast<HDC>(wParam), asking, message))
          return reinterpret_cast<LRESULT>(brush);
      break;
    }
    case WM_DRAWITEM: {
      // Owner-drawn controls (the fixed lists) draw their own entries.
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (ControlBinding* binding = closing_ ? nullptr : BindingOfWindow(item->hwndItem))
        if (binding->OnDrawItem(*item)) return TRUE;
      break;
    }
    case WM_ACTIVATE:
      if (OnActivate(LOWORD(wParam) != WA_INACTIVE)) return 0;
      break;
    case WM_CLOSE:
      if (form_.GetModalResult() == ui::ModalResult::None) form_.UserClose();
      return 0;
    case WM_GETMINMAXINFO:
      if (form_.Resizable()) {
        const SIZE least = FrameSize(form_.MinClientWidth(), form_.MinClientHeight());
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.cx, least.cy};
        return 0;
      }
      break;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) OnSize();
      break;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

void FormWindow::OnSize() {
  RECT client{};
  if (closing_ || !form_.Resizable() || !GetClientRect(window_, &client)) return;
  const int width = ToForm(client.right), height = ToForm(client.bottom);
  if (width == form_.ClientWidth() && height == form_.ClientHeight()) return;
  form_.UserResize(width, height);
}

bool FormWindow::OnActivate(bool active) {
  // A message box or the colour chooser takes the activation and gives it back; the control the
  // user was in gets the focus again, not the form itself as the default handling would have it.
  if (!active) {
    HWND focus = GetFocus();
    lastFocus_ = focus && IsChild(window_, focus) ? focus : nullptr;
    return false;
  }
  HWND focus = lastFocus_;
  lastFocus_ = nullptr;
  if (!focus || !IsWindow(focus) || !IsChild(window_, focus) || !IsWindowVisible(focus) || !IsWindowEnabled(focus))
    return false;
  SetFocus(focus);
  return true;
}

LRESULT FormWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (closing_) return 0;
  HWND from = reinterpret_cast<HWND>(lParam);
  if (from) {
    if (ControlBinding* binding = BindingOfWindow(from))
      if (!binding->Mirroring()) binding->OnCommand(HIWORD(wParam));
    return 0;
  }
  // The dialog manager turns Enter into IDOK and Escape into IDCANCEL. No button is bound to
  // either; Enter presses the button that has the focus, as on the dialog's home platform.
  if (LOWORD(wParam) == IDOK)
    if (ControlBinding* focused = FocusedBinding(); focused && focused->Control().Kind() == ui::ControlKind::Button)
      SendMessageA(focused->Handle(), BM_CLICK, 0, 0);
  return 0;
}

}  // namespace pawnsmith::win32
