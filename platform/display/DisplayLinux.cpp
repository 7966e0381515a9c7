// Linux: a Wayland session names its display in WAYLAND_DISPLAY; an X display in DISPLAY must
// also accept a connection (a stale DISPLAY, or an Xvfb that has gone, does not). The X C binding
// is loaded only when a display is asked for: linked into the program, it and the four libraries
// it needs were loaded by every command, and the render command, which never shows a window,
// looked up each of Mesa's symbols past them too.
#include <cstdlib>

#include <xcb/xcb.h>

#include "base/Errors.h"
#include "platform/display/Display.h"
#include "platform/library/SharedLibrary.h"

namespace pawnsmith::platform {

namespace {

constexpr const char* kXcbLibrary = "libxcb.so.1";

template <class Function>
Function* Export(const SharedLibrary& library, const char* name) {
  auto* const function = reinterpret_cast<Function*>(library.Symbol(name));
  if (!function) throw Error(std::string(kXcbLibrary) + " has no " + name);
  return function;
}

bool Reachable(const char* display) {
  const SharedLibrary xcb(kXcbLibrary);
  const auto connect = Export<decltype(xcb_connect)>(xcb, "xcb_connect");
  const auto hasError = Export<decltype(xcb_connection_has_error)>(xcb, "xcb_connection_has_error");
  const auto disconnect = Export<decltype(xcb_disconnect)>(xcb, "xcb_disconnect");
  xcb_connection_t* connection = connect(display, nullptr);
  const bool reached = hasError(connection) == 0;
  disconnect(connection);
  return reached;
}

}  // namespace

std::optional<std::string> MissingDisplay() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return std::nullopt;
  const char* x = std::getenv("DISPLAY");
  if (!x || !*x) return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
  try {
    if (Reachable(x)) return std::nullopt;
  } catch (const Error& error) {
    return "the X display " + std::string(x) + " (DISPLAY) cannot be asked: " + error.what();
  }
  return "the X display " + std::string(x) + " (DISPLAY) cannot be reached";
}

}  // namespace pawnsmith::platform
