#pragma once
// The next message for a modal loop, with the application's idle tasks stepped in between: while
// the thread's queue is empty and a task has work left, one idle step runs and the queue is
// looked at again, so that the user's input, painting and timers always go first. With no idle
// work left it waits for a message as GetMessage does, and the thread sleeps.
#include "toolkit/ui/Application.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

// As GetMessageA for every window of the thread: 0 for WM_QUIT, -1 on an error, else nonzero.
BOOL NextMessage(ui::Application& application, MSG& message);

}  // namespace pawnsmith::win32
