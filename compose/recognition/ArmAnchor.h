#pragma once
// The anchor of a figure's lines: its left arm and hand, the left tool's line if there is one,
// and its right arm and hand, next to each other in the order the figure writes them.
#include <cstddef>
#include <optional>
#include <vector>

#include "compose/recognition/ReadLines.h"
#include "config/IniFile.h"

namespace pawnsmith {

struct Anchor {
  std::size_t LeftArm = 0;  // the line of the left arm
  bool Old = false;         // the old arm set, on a side whose parts are the standard ones
  bool LeftTool = false;    // a line between the left hand and the right arm
  std::size_t RightHand = 0;
};

// The anchor whose left arm is lines[i], or nullopt. An arm or hand line is its set's standard
// part, or a part the catalogue (may be null) lists for the slot.
std::optional<Anchor> AnchorAt(const std::vector<ReadLine>& lines, std::size_t i, const IniFile* catalogue);

}  // namespace pawnsmith
