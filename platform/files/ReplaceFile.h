#pragma once
// Replacing a file whole, so that it is always either the old or the new version.
#include <string>
#include <string_view>

namespace pawnsmith::platform {

// Renames from over to, replacing an existing to in one step. Both are 8-bit names on the
// same volume. Throws pawnsmith::EInOutError naming both on failure.
void RenameReplacing(const std::string& from, const std::string& to);

// Writes bytes to a new file beside path and renames it over path. On failure the old file
// is left as it was, the new one is removed, and EInOutError names path and the reason.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace pawnsmith::platform
