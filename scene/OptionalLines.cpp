// The per-frame side test of the optional lines, in screen coordinates after the perspective
// division: a cross product's sign per control point.
#include "scene/OptionalLines.h"

#include <string>

#include "base/Errors.h"

namespace pawnsmith::scene {

namespace {

struct ScreenPoint {
  float X, Y;
};

// False when the point lies at or behind the eye, where the division has no meaning.
bool Project(const Vec3& p, const Matrix4& m, ScreenPoint& out) {
  const float w = p.X * m(0, 3) + p.Y * m(1, 3) + p.Z * m(2, 3) + m(3, 3);
  if (!(w > 0)) return false;
  const float x = p.X * m(0, 0) + p.Y * m(1, 0) + p.Z * m(2, 0) + m(3, 0);
  const float y = p.X * m(0, 1) + p.Y * m(1, 1) + p.Z * m(2, 1) + m(3, 1);
  out = {x / w, y / w};
  return true;
}

// Positive on one side of the line from a along d, negative on the other, zero on it.
float Side(const ScreenPoint& a, const ScreenPoint& d, const ScreenPoint& p) {
  return d.X * (p.Y - a.Y) - d.Y * (p.X - a.X);
}

}  // namespace

void SelectShownOptionalLines(const EdgeStore& lines, const Matrix4& toClip, std::vector<std::uint32_t>& shown) {
  if (lines.PointsPerLine() != kOptionalLinePoints)
    throw Error("Optional lines take " + std::to_string(kOptionalLinePoints) + " points a line, not " +
                std::to_string(lines.PointsPerLine()));
  const auto points = lines.Points();
  const std::uint32_t count = static_cast<std::uint32_t>(lines.Count());
  for (std::uint32_t i = 0; i < count; ++i) {
    const Vec3* p = points.data() + static_cast<std::size_t>(kOptionalLinePoints) * i;
    ScreenPoint a, b, c1, c2;
    if (!Project(p[0], toClip, a) || !Project(p[1], toClip, b) || !Project(p[2], toClip, c1) ||
        !Project(p[3], toClip, c2))
      continue;
    const ScreenPoint d{b.X - a.X, b.Y - a.Y};
    if (Side(a, d, c1) * Side(a, d, c2) > 0) shown.push_back(i);
  }
}

}  // namespace pawnsmith::scene
