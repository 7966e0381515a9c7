#pragma once
// Instructions read back from where a line puts an attachment, for parts the catalogue does
// not place (or places otherwise): the transform between the carrier and the line, in words.
#include <array>
#include <optional>
#include <string>

#include "compose/FigureChoices.h"
#include "compose/FigureTrial.h"

namespace pawnsmith {

// The tool instruction that puts the tool of slot (left or right tool) where read puts it,
// with the tool's angle 0. bare is the figure composed with no instruction for that tool.
std::string DerivedToolInstruction(const FigureChoices& choices, const FigureTrial& bare,
                                   int slot, const TDATMatrix& read);

// The neckwear instruction for the neckwear read, and the head's offset read from the head or
// headgear where one is (headRead; null for none). bare is composed with no neckwear
// instruction.
std::string DerivedNeckwearInstruction(const FigureTrial& bare, const TDATMatrix& read,
                                       const TDATMatrix* headRead, int headSlot);

// The words of a tool or neckwear instruction with its turns given apart: the turns read from
// a written matrix may need a nudge before the line writes back as read.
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
