// Linux: a Wayland session names its display in WAYLAND_DISPLAY; an X display in DISPLAY must
// also accept a connection (a stale DISPLAY, or an Xvfb that has gone, does not).
#include <cstdlib>

#include <xcb/xcb.h>

#include "platform/display/Display.h"

namespace pawnsmith::platform {

std::optional<std::string> MissingDisplay() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return std::nullopt;
  const char* x = std::getenv("DISPLAY");
  if (!x || !*x) return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
  xcb_connection_t* connection = xcb_connect(x, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (reached) return std::nullopt;
  return "the X display " + std::string(x) + " (DISPLAY) cannot be reached";
}

}  // namespace pawnsmith::platform
