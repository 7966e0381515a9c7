#pragma once
// Whether a window can be shown: a program that opens a dialog asks before it starts, so that
// without a display it says so instead of running unseen.
#include <optional>
#include <string>

namespace pawnsmith::platform {

// Nothing when a display is there to show windows on; otherwise a clause saying what is
// missing. Windows always has its desktop.
std::optional<std::string> MissingDisplay();

}  // namespace pawnsmith::platform
