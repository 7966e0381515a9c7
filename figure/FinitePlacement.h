#pragma once
// A figure line holds numbers only. A placement that the line writer would round to an infinity
// or to no number at all (written "INF" or "NAN", which neither this program's line reader nor
// the viewers accept) is refused as an error of the instruction that produced it.
#include <string_view>

#include "ldraw/DATSubPart.h"

namespace pawnsmith {

// Whether every position and matrix value of the reference is finite as its line writes it.
bool PlacementIsWritable(const TDATSubPart& reference);

// Throws Error "Placement out of range ... in <source>" when the placement is not writable;
// source names the instruction that placed the reference.
void RequireWritablePlacement(const TDATSubPart& reference, std::string_view source);

}  // namespace pawnsmith
