#pragma once
// Figures drawn at random from the shipped catalogue, as a user composes them, for the tests
// that read figures back from documents.
#include <cstdint>
#include <string>
#include <string_view>

#include "compose/editor/FigureChoices.h"
#include "compose/editor/SplitMix.h"
#include "config/IniFile.h"

namespace pawnsmith {

// The shipped MiniPart.ini.
const IniFile& Catalogue();
// A part of a catalogue section, drawn; "" (none) one time in four where the slot may be empty.
std::string DrawPart(SplitMix& random, std::string_view section, bool mayBeEmpty);
// Angles with up to three decimals, as a user types them.
std::int64_t DrawAngle(SplitMix& random);
// A figure of parts from the lists (an accessory of the family its headgear carries), colours
// and angles drawn, on either arm set.
FigureChoices DrawFigure(SplitMix& random);
// The arms, hands and hip accessory drawn from their lists (a standard arm or hand among them).
void DrawNewSlots(SplitMix& random, FigureChoices& choices);
// Their parts follow the arm set, whatever the choices name.
bool IsArmOrHand(int slot);

}  // namespace pawnsmith
