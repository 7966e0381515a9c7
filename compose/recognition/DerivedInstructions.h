#pragma once
// Instructions read back from where a line puts an attachment, for parts the catalogue does
// not place (or places otherwise): the transform between the carrier and the line, in words.
#include <array>
#include <optional>
#include <string>

#include "compose/editor/FigureChoices.h"
#include "compose/recognition/FigureTrial.h"

namespace pawnsmith {

// The words of a tool or neckwear instruction with its turns given apart: the turns read from
// a written matrix may need a nudge before the line writes back as read. DerivedTool puts the
// tool of slot where read puts it, with the tool's angle 0, from bare, the figure composed
// with no instruction for that tool; DerivedNeckwear the neckwear, and the head's offset read
// from the head or headgear where one is (headRead; null for none), from bare composed with no
// neckwear instruction.
struct TurnedInstruction {
  std::array<Extended, 3> Turns{};  // x, y, z in degrees
  std::string Rest;                 // the moves that follow the turns
  std::string Text() const;
};
TurnedInstruction DerivedTool(const FigureChoices& choices, const FigureTrial& bare, int slot,
                              const TDATMatrix& read);
TurnedInstruction DerivedNeckwear(const FigureTrial& bare, const TDATMatrix& read,
                                  const TDATMatrix* headRead, int headSlot);

struct AccessoryStrings {
  std::string Accessory;  // the accessory's instruction
  std::string Headgear;   // the headgear's attachment string
};
// The pair that puts the accessory where read does (its angle left to be fitted), from a
// composition in which it sits at the headgear's origin unturned; nullopt when the accessory
// is turned about another axis than a visor's or a plume's.
std::optional<AccessoryStrings> DerivedAccessoryStrings(const FigureTrial& atOrigin,
                                                        const TDATMatrix& read);
inline constexpr std::string_view kAccessoryAtOrigin = "f,0,0,0";

}  // namespace pawnsmith
