#pragma once
// The window through which other threads wake the user-interface thread for the application's
// posted tasks: a message-only window of that thread, whose message, posted from any thread, is
// dispatched by whichever loop the thread runs (the dialog's, a message box's, the host's) and
// runs the tasks there.
#include "toolkit/ui/Application.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

inline constexpr const char* kPostedWindowClass = "PawnsmithPosted";

LRESULT CALLBACK PostedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class PostedWindow {
public:
  // On the user-interface thread, with the backend's window classes registered.
  PostedWindow(ui::Application& application, HINSTANCE instance);
  ~PostedWindow();
  PostedWindow(const PostedWindow&) = delete;
  PostedWindow& operator=(const PostedWindow&) = delete;

  // Any thread: the tasks run on the window's thread once its loop takes the message.
  void Wake() const;

private:
  HWND window_;
};

}  // namespace pawnsmith::win32
