// The message-only window that runs the application's posted tasks on its thread.
#include "toolkit/win32/PostedWindow.h"

#include <string>

#include "base/Errors.h"

namespace pawnsmith::win32 {

namespace {

constexpr UINT kRunPostedMessage = WM_APP;

}  // namespace

LRESULT CALLBACK PostedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunPostedMessage) {
    // Errors of a task go to the application's handler inside RunPosted.
    if (auto* application = reinterpret_cast<ui::Application*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
      application->RunPosted();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

PostedWindow::PostedWindow(ui::Application& application, HINSTANCE instance)
    : window_(CreateWindowExA(0, kPostedWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr)) {
  if (!window_) throw Error("Cannot create the window of posted tasks (error " + std::to_string(GetLastError()) + ")");
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&application));
}

// A message still posted to the window goes with it.
PostedWindow::~PostedWindow() { DestroyWindow(window_); }

void PostedWindow::Wake() const { PostMessageA(window_, kRunPostedMessage, 0, 0); }

}  // namespace pawnsmith::win32
