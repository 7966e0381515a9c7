#pragma once
// The window classes of the backend, registered with the module while at least one application
// object lives. A DLL's classes outlive its unloading unless it removes them itself, and a later
// load at another address would then find a class whose window procedure is gone.
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

inline constexpr const char* kFormWindowClass = "PawnsmithForm";
inline constexpr const char* kPaintBoxWindowClass = "PawnsmithPaintBox";

class WindowClasses {
public:
  explicit WindowClasses(HINSTANCE instance);
  ~WindowClasses();
  WindowClasses(const WindowClasses&) = delete;
  WindowClasses& operator=(const WindowClasses&) = delete;

  HINSTANCE Instance() const { return instance_; }

private:
  HINSTANCE instance_;
};

}  // namespace pawnsmith::win32
