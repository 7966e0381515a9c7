#pragma once
// Mouse messages as the model takes them: the position in the window, the button, and the held
// buttons and modifier keys (the MK_ flags of the message, Alt from the keyboard state).
#include "toolkit/ui/Mouse.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

ui::ShiftState ShiftFromMessage(WPARAM wParam);
ui::MouseEvent MouseEventFromMessage(WPARAM wParam, LPARAM lParam, ui::MouseButton button);

// The button a WM_..BUTTONDOWN, ..UP or ..DBLCLK message is about; None for other messages.
ui::MouseButton ButtonOfMessage(UINT message);

}  // namespace pawnsmith::win32
