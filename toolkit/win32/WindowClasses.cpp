/*
 * Registers the backend's three window classes for the first user and removes them after the last,
 * by a plain count without locking. Registration is all or nothing: a failure part way removes the
 * classes already made and throws.
 */
#include "toolkit/win32/WindowClasses.h"

#include <string>

#include "base/Errors.h"
#include "toolkit/win32/FormWindow.h"
#include "toolkit/win32/PaintBoxWindow.h"
#include "toolkit/win32/PostedWindow.h"

namespace pawnsmith::win32 {

namespace {

// Application objects of this module that need the classes; all live on the user-interface
// thread.
int users = 0;

void Register(const WNDCLASSEXA& windowClass) {
  if (RegisterClassExA(&windowClass)) return;
  // Read before the message is built, since other calls may overwrite it.
  const DWORD error = GetLastError();
  throw Error(std::string("Cannot register the window class ") + windowClass.lpszClassName + " (error " +
              std::to_string(error) + ")");
}

void RegisterAll(HINSTANCE instance) {
  WNDCLASSEXA form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = &FormWindow::WindowProc;
  form.hInstance = instance;
  form.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // Windows takes a system colour as its index plus one, so that index 0 differs from no brush.
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormWindowClass;
  Register(form);

  WNDCLASSEXA paintBox{};
  paintBox.cbSize = sizeof paintBox;
  // Its own device context for OpenGL; double-clicks for the viewer's background chooser.
  paintBox.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  paintBox.lpfnWndProc = &PaintBoxWindowProc;
  paintBox.hInstance = instance;
  paintBox.hCursor = form.hCursor;
  paintBox.lpszClassName = kPaintBoxWindowClass;
  try {
    Register(paintBox);
  } catch (...) {
    // A class left behind would make the next attempt fail as already registered.
    UnregisterClassA(kFormWindowClass, instance);
    throw;
  }

  WNDCLASSEXA posted{};
  posted.cbSize = sizeof posted;
  posted.lpfnWndProc = &PostedWindowProc;
  posted.hInstance = instance;
  posted.lpszClassName = kPostedWindowClass;
  try {
    Register(posted);
  } catch (...) {
    UnregisterClassA(kPaintBoxWindowClass, instance);
    UnregisterClassA(kFormWindowClass, instance);
    throw;
  }
}

}  // namespace

WindowClasses::WindowClasses(HINSTANCE instance) : instance_(instance) {
  // If this throws, the count stays 0 and a later object tries again.
  if (users == 0) RegisterAll(instance_);
  ++users;
}

WindowClasses::~WindowClasses() {
  // With two objects alive, the first to go leaves 1 and the classes stay. Windows of a class must
  // be destroyed before it can be unregistered.
  if (--users > 0) return;
  UnregisterClassA(kPostedWindowClass, instance_);
  UnregisterClassA(kPaintBoxWindowClass, instance_);
  UnregisterClassA(kFormWindowClass, instance_);
}

}  // namespace pawnsmith::win32
