/*
 * Translates the parameters of Win32 mouse messages into the toolkit's own mouse events, buttons
 * and modifier flags.
 */
#include "toolkit/win32/MouseInput.h"

namespace pawnsmith::win32 {

// The message's key flags have no bit for Alt, so it is asked from the keyboard state, where a
// negative value means held down.
ui::ShiftState ShiftFromMessage(WPARAM wParam) {
  unsigned flags = 0;
  if (wParam & MK_SHIFT) flags |= ui::ShiftState::Shift;
  if (wParam & MK_CONTROL) flags |= ui::ShiftState::Ctrl;
  if (GetKeyState(VK_MENU) < 0) flags |= ui::ShiftState::Alt;
  if (wParam & MK_LBUTTON) flags |= ui::ShiftState::Left;
  if (wParam & MK_RBUTTON) flags |= ui::ShiftState::Right;
  if (wParam & MK_MBUTTON) flags |= ui::ShiftState::Middle;
  return ui::ShiftState(flags);
}

ui::MouseEvent MouseEventFromMessage(WPARAM wParam, LPARAM lParam, ui::MouseButton button) {
  ui::MouseEvent event;
  // Signed: a captured drag reports positions left of and above the window as negative.
  event.X = static_cast<short>(LOWORD(lParam));
  // A high word of 0xFFFB becomes -5 here; unsigned it would be 65531.
  event.Y = static_cast<short>(HIWORD(lParam));
  event.Button = button;
  event.Shift = ShiftFromMessage(wParam);
  return event;
}

// Press, release and double-click name the same button; other messages, such as WM_MOUSEMOVE, give
// None.
ui::MouseButton ButtonOfMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return ui::MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return ui::MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return ui::MouseButton::Middle;
    default:
      return ui::MouseButton::None;
  }
}

}  // namespace pawnsmith::win32
