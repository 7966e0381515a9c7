#pragma once
// Replacing a file whole, so that it is always either the old or the new version.
#include <string>
#include <string_view>

namespace pawnsmith::platform {

// Renames from over to, replacing an existing to in one step. Both are 8-bit names on the
// same volume. Throws pawnsmith::EInOutError naming both on failure.
void RenameReplacing(const std::string& from, const std::string& to);

// The file that a save of path replaces: path itself or, where path is a symbolic link, the
// file the link leads to in the end. Throws EInOutError with one sentence naming the file when
// that file could not be saved: it is read-only by its mode bits (whoever asks), not a regular
// file, not writable, its folder is missing or not writable, its name (or the temporary name
// beside it) is too long, or path is a link that leads nowhere. Nothing is created or changed.
std::string SaveTarget(const std::string& path);

// Writes bytes to a temporary file of its own, with a unique name in the folder of the save
// target (see SaveTarget), and renames it over that file, keeping its mode (and its owner
// where the process may). No other file is touched. On failure the old file is left as it was,
// the temporary file is removed, and EInOutError names path and the reason.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace pawnsmith::platform
