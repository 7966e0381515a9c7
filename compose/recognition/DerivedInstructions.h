#pragma once
// Instructions read back from where a line puts an attachment, for parts the catalogue does
// not place (or places otherwise): the transform between the carrier and the line, in words.
#include <array>
#include <optional>
#include <string>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// The words of a tool or neckwear instruction with its turns given apart: the turns read from
// a written matrix may need a nudge before the line writes back as read. DerivedTool puts the
// tool where read puts it, with the tool's angle 0, from bare, where the tool lands with no
// instruction; DerivedNeckwear the neckwear, and the head's offset read from the head or
// headgear where one is (headRead; null for none, bareHead where it lands without one), from
// bare, where the neckwear lands with no instruction.
struct TurnedInstruction {
  std::array<Extended, 3> Turns{};  // x, y, z in degrees
  std::string Rest;                 // the moves that follow the turns
  std::string Text() const;
};
TurnedInstruction DerivedTool(bool oldParts, const TDATMatrix& bare, const TDATMatrix& read);
TurnedInstruction DerivedNeckwear(const TDATMatrix& bare, const TDATMatrix& read, const TDATMatrix* headRead,
                                  const TDATMatrix& bareHead);

struct AccessoryStrings {
  std::string Accessory;  // the accessory's instruction
  std::string Headgear;   // the headgear's attachment string
};
// The pair that puts the accessory where read does (its angle left to be fitted), from where
// it lands at the headgear's origin unturned; nullopt when the accessory is turned about
// another axis than a visor's or a plume's.
std::optional<AccessoryStrings> DerivedAccessoryStrings(const TDATMatrix& atOrigin, const TDATMatrix& read);
inline constexpr std::string_view kAccessoryAtOrigin = "f,0,0,0";

}  // namespace pawnsmith
