#pragma once
// The "Colors" section from the library's LDConfig.ldr: every colour the preview has a
// material for, in the file's order, with its name as a person reads it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawnsmith::catalogue {

// Number and name of each colour of LDConfig.ldr from 0 to 512, except 16 and 24 (the
// inherited and the edge colour, which no slot is given). Underscores become blanks; a name
// that two numbers share carries its number, since a box finds a name's number by the first
// line of that name.
std::vector<std::pair<int, std::string>> ColourNames(std::string_view ldconfig);

}  // namespace pawnsmith::catalogue
