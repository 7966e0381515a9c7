#pragma once
// Parts the library has renumbered: a "~Moved to" stub keeps the old number, says the new one
// in its title line ("0 ~Moved to 3815") and only references it. Knowing where a stub leads
// lets a list that holds the new number show what a figure wearing the old one wears.
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith {

// The number the part moved to, from the text of its file (without ".dat"), or nothing when
// the file is no "~Moved to" stub.
std::optional<std::string> MovedToNumber(std::string_view partFileText);

// The part a reference to `part` ("970.dat", "970") ends at in the library's parts folder,
// following stubs that lead to stubs: the last file name without ".dat". A part that is no
// stub, or that the library lacks, is its own answer. A chain of stubs that goes round stops.
std::string FollowMovedParts(std::string_view ldrawBaseFolder, std::string_view part);

}  // namespace pawnsmith
