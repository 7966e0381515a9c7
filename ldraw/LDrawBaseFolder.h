#pragma once
// The process-wide LDraw base folder: ends in a backslash when set, empty otherwise.
#include <array>
#include <string>
#include <string_view>

namespace pawnsmith {

const std::string& LDrawBaseFolder();
void SetLDrawBaseFolder(std::string_view folder);

// Where a referenced file named `name` (a FullFileName) is looked for, in this order: the model's
// own folder, then the library's PARTS and P folders.
std::array<std::string, 3> ReferenceSearchPaths(const std::string& modelFolder, const std::string& name);

}  // namespace pawnsmith
