#pragma once
// A part file's name as the catalogue, the part lists and parts.lst key it: without ".dat".
#include <string_view>

namespace pawnsmith {

// "3626BP01.DAT" -> "3626BP01": the name without a final ".dat" in any case; a name that is
// nothing but ".dat" stays as it is.
std::string_view PartKey(std::string_view fileName);

}  // namespace pawnsmith
