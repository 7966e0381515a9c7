#pragma once
// A random figure: each slot not locked gets a part from its box and a colour from its colour
// box, drawn from a fixed generator, so a seed and a catalogue always give the same figure.
#include <array>
#include <cstdint>

#include "compose/editor/FigureChoices.h"
#include "catalogue/read/ColorLists.h"
#include "config/IniFile.h"
#include "catalogue/read/PartCatalogue.h"

namespace pawnsmith {

using SlotLocks = std::array<bool, FigureSlotCount>;

// Starts from start and keeps its angles, its arms and everything of a locked slot. The
// headgear accessory is drawn from those its headgear carries (none when it carries none);
// instructions go back to the catalogue's for every slot drawn.
FigureChoices RandomChoices(const FigureChoices& start, const PartCatalogue& parts,
                            const ColorLists& colors, const IniFile& miniPart, std::uint64_t seed,
                            const SlotLocks& locks);

}  // namespace pawnsmith
