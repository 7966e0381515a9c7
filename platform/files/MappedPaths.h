#pragma once
// Linux: the steps of mapping the host's names onto the names on disk, for the look-ups that
// keep what they have mapped (LookupBatch).
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/Files.h"

namespace pawnsmith::files {

// Joins a component to a path on disk with "/".
void AppendComponent(std::string& path, std::string_view component);

// The folder on disk that the host's folder name (every part of it) names, or nothing.
std::optional<std::string> MapExistingFolder(std::string_view folder);

// The stamp of the regular file at a path on disk, or nothing.
std::optional<StampedFile> StampMappedFile(std::string mapped);

// The same for the file `name` of a folder open as the descriptor `folder`, whose path on disk
// with the name is `mapped`: the name alone is looked up, not every folder of the path again.
std::optional<StampedFile> StampMappedFileIn(int folder, const std::string& name, std::string mapped);

}  // namespace pawnsmith::files
