#pragma once
// Paths joined with "\" the way the configuration joins them, turned into names the file
// system opens.
#include <string>
#include <string_view>

namespace pawnsmith {

// On Windows the path as it stands (doubled separators are accepted there). Elsewhere "\"
// becomes "/" and each name is matched without regard to case when the exact one is absent,
// since LDraw libraries on Linux are written in lower case.
std::string LocalPath(std::string_view joined);

}  // namespace pawnsmith
