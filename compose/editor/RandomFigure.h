#pragma once
// A random figure: each slot not locked gets a part from its box and a colour from its colour
// box, drawn from a fixed generator, so a seed and a catalogue always give the same figure.
#include <array>
#include <cstdint>
#include <functional>

#include "compose/editor/FigureChoices.h"
#include "catalogue/read/ColorLists.h"
#include "config/IniFile.h"
#include "catalogue/read/PartCatalogue.h"

namespace pawnsmith {

using SlotLocks = std::array<bool, FigureSlotCount>;

// Which colours a random figure takes. By default the solid ones, and one for both sides of a
// pair (arms, hands, legs, footwear) where neither side is locked; with Any, every colour of
// the box, each slot on its own.
struct RandomColors {
  bool Any = false;
  // Whether a colour number is solid plastic; without it every colour counts as solid.
  std::function<bool(std::int32_t color)> Solid;
};

// Starts from start and keeps its angles, its arms and everything of a locked slot. The
// headgear accessory is drawn from those its headgear carries (none when it carries none);
// instructions go back to the catalogue's for every slot drawn. A box without a solid colour
// draws from all of its colours.
FigureChoices RandomChoices(const FigureChoices& start, const PartCatalogue& parts,
                            const ColorLists& colors, const IniFile& miniPart, std::uint64_t seed,
                            const SlotLocks& locks, const RandomColors& palette = {});

}  // namespace pawnsmith
