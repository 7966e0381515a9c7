#pragma once
// The parts a new figure wears from the start (head, torso, hips and legs), where the library
// moved them. The catalogue offers them even where the library marks them obsolete, so that the
// boxes can start on what a new figure wears instead of swapping its parts for others.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/generate/Classification.h"
#include "catalogue/generate/LibraryFiles.h"

namespace pawnsmith::catalogue {

struct BuiltInPart {
  std::string Key;  // the file name without ".dat", lower case
  Family Box;
};

// Each body slot's part, followed through "~Moved to" stubs in the library (a chain of stubs
// that goes round stops).
std::vector<BuiltInPart> BuiltInParts(LibraryFiles& library);

// The box of the built-in part with that file name (without ".dat", any case), if it is one.
std::optional<Family> BuiltInBox(const std::vector<BuiltInPart>& parts, std::string_view key);

}  // namespace pawnsmith::catalogue
