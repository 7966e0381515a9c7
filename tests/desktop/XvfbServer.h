#pragma once
// A virtual X display of the test's own (Xvfb), so that the desktop tests run without a screen:
// it picks a free display number itself, and goes away with the object.
#include <optional>
#include <string>
#include <sys/types.h>

#include "tests/support/MissingDependency.h"

namespace pawnsmith::test {

class XvfbServer {
public:
  // Starts Xvfb with one 1280 x 1024 x 24 screen and waits until it accepts clients. Throws
  // std::runtime_error when it cannot be started.
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N"
  const std::string& Display() const { return display_; }

  // Why no display can be had here ("Xvfb is not installed"), or nothing.
  static std::optional<std::string> Unavailable();

private:
  pid_t pid_ = -1;
  std::string display_;
};

// The test process's display, started on first use and kept until the process ends. Sets
// DISPLAY, QT_QPA_PLATFORM=xcb and LIBGL_ALWAYS_SOFTWARE=1 for the process and its children.
// Returns why there is none, or nothing when there is one.
std::optional<std::string> EnsureTestDisplay();

}  // namespace pawnsmith::test

#define PAWNSMITH_REQUIRE_TEST_DISPLAY()                                                                 \
  do {                                                                                                   \
    if (const auto why = ::pawnsmith::test::EnsureTestDisplay())                                         \
      PAWNSMITH_SKIP_WITHOUT("a virtual display", "no virtual display for the desktop tests: " << *why); \
  } while (0)
