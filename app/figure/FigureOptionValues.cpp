// Reading the values of pawnsmith figure's options.
#include "app/figure/FigureOptionValues.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/Commands.h"
#include "app/FigureConfiguration.h"
#include "app/figure/FigureSources.h"
#include "compose/editor/FigureChoices.h"
#include "config/Configuration.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "figure/SlotTable.h"
#include "compose/editor/FigureEditor.h"
#include "catalogue/read/PlacementInstructions.h"
#include "base/Errors.h"
#include "base/Text1252.h"
#include "ldraw/LDrawText.h"
#include "app/figure/FigureRequest.h"

namespace pawnsmith::app {

// "SLOT=VALUE" of an option into the slot and the value.
std::pair<int, std::string_view> SplitSlotValue(std::string_view option, std::string_view syntax,
                                                std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos)
    throw UsageError(std::string(option) + " takes " + std::string(syntax) + ", not " +
                     Quoted(argument));
  const std::string_view name = argument.substr(0, equals);
  const std::optional<int> slot = SlotFromCommandName(name);
  if (!slot)
    throw UsageError("unknown slot " + Quoted(name) + " in " + std::string(option) + " " +
                     std::string(argument) + " (slots: " + SlotCommandNameList() + ")");
  return {*slot, argument.substr(equals + 1)};
}

// What a user may type into an angle box: digits with at most five decimals, 0 to 360. The
// value is the nearest extended float to the decimal text.
Extended ParseAngleBox(std::string_view box, std::string_view text) {
  const AngleReading reading = ReadAngleText(text);
  const auto fail = [&](std::string_view why) -> UsageError {
    return UsageError("--angle " + std::string(box) + "=" + std::string(text) + ": " + std::string(why));
  };
  switch (reading.Fault) {
    case AngleTextFault::None: return AngleDegrees(reading.Units);
    case AngleTextFault::NotDegrees: throw fail("the angle is not a number of degrees (digits with \".\" for decimals)");
    case AngleTextFault::TooManyDecimals: throw fail("the angle has more than five decimals");
    case AngleTextFault::OutOfRange: break;
  }
  throw fail("the angle lies outside 0 to 360");
}

// A file name or instruction goes into one line of the figure text as it stands; a line break
// in it would start a line of its own there.
void RefuseControlCharacters(std::string_view option, std::string_view value) {
  const std::size_t i = FindControlCharacter(value);
  if (i == std::string_view::npos) return;
  throw UsageError(std::string(option) + ": the value holds a control character (code " +
                   std::to_string(static_cast<unsigned char>(value[i])) + " at character " +
                   std::to_string(i + 1) + "); it must be one line of printable text");
}
// A whole number of decimal digits (no sign), at most max.
std::uint64_t ParseCount(std::string_view option, std::string_view text, std::uint64_t max) {
  std::uint64_t value = 0;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    throw UsageError(std::string(option) + " takes a whole number, not " + Quoted(text));
  for (char digit : text) {
    const auto d = static_cast<std::uint64_t>(digit - '0');
    if (value > (max - d) / 10)
      throw UsageError(std::string(option) + " " + std::string(text) + " is too large");
    value = value * 10 + d;
  }
  return value;
}

}  // namespace pawnsmith::app
