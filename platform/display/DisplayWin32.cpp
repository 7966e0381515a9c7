// Windows: every interactive session has its desktop.
#include "platform/display/Display.h"

namespace pawnsmith::platform {

std::optional<std::string> MissingDisplay() { return std::nullopt; }

}  // namespace pawnsmith::platform
