#pragma once
// The independent standard for the preview's fast flattening: a part placed without any
// rounding, each file read by the model and every placement composed in the extended type, and
// for each point the bound on how far the model's own resolution lies from it. That resolution
// copies elements through their text at every level: points and matrix terms to 3 decimals
// (half a unit: 0.0005), positions to 2 (0.005); what one level rounds in a placement is carried
// through every point and placement below it.
#include <array>
#include <string>
#include <vector>

#include "ldraw/DATMatrix.h"

namespace pawnsmith::test {

struct ReferenceShape {
  int LineType = 0;  // 2 for an edge line, 3 or 4 for a polygon, 5 for an optional line
  int Color = 0;
  std::vector<std::array<Extended, 3>> Points;
  std::vector<Extended> RoundingBound;  // per point, for each coordinate
  std::vector<Extended> Magnitude;      // per point: the sum of the magnitudes of what makes it up
};

// The shapes of the file `name`, referenced in colour 16 at the origin, depth first in file
// order; files are looked for in the current folder, then in the library's PARTS and P.
std::vector<ReferenceShape> ReferenceFlatten(const std::string& name);

// How far a float computation of the same point may lie from the exact one: a few units in the
// last place of the largest value that went into it.
Extended FloatAllowance(Extended magnitude);

}  // namespace pawnsmith::test
