#include "toolkit/win32/IdleMessages.h"

namespace pawnsmith::win32 {

BOOL NextMessage(ui::Application& application, MSG& message) {
  while (application.HasIdleWork()) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return message.message == WM_QUIT ? 0 : 1;
    // Errors of a task go to the application's handler inside the step.
    application.RunIdleStep();
  }
  return GetMessageA(&message, nullptr, 0, 0);
}

}  // namespace pawnsmith::win32
