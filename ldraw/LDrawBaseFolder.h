#pragma once
// The process-wide LDraw base folder: ends in a backslash when set, empty otherwise.
#include <string>
#include <string_view>

namespace pawnsmith {

const std::string& LDrawBaseFolder();
void SetLDrawBaseFolder(std::string_view folder);

}  // namespace pawnsmith
