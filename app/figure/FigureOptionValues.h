#pragma once
// The values of pawnsmith figure's options: slots with values, angle boxes, counts, and text
// that goes into a line as it stands. Each refuses what is wrong with a UsageError.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/CommandOptions.h"
#include "ldraw/DATMatrix.h"

namespace pawnsmith::app {

// "SLOT=VALUE" of an option into the slot and the value.
std::pair<int, std::string_view> SplitSlotValue(std::string_view option, std::string_view syntax,
                                                std::string_view argument);
// What a user may type into an angle box: digits with at most five decimals, 0 to 360.
Extended ParseAngleBox(std::string_view box, std::string_view text);
// A file name or instruction goes into one line of the figure text as it stands.
void RefuseControlCharacters(std::string_view option, std::string_view argument);
// A whole number of decimal digits (no sign), at most max.
std::uint64_t ParseCount(std::string_view option, std::string_view text, std::uint64_t max);

}  // namespace pawnsmith::app
