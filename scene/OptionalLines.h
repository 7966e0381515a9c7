#pragma once
// Which optional lines a view draws. An optional line marks where a curved surface may show its
// outline: it is drawn when, on screen, its two control points lie on the same side of the line
// through its ends, so that the surfaces meeting there both turn the same way from the viewer. It
// is decided anew in every frame, for each view.
#include <cstdint>
#include <vector>

#include "scene/EdgeStore.h"
#include "scene/Geometry.h"

namespace pawnsmith::scene {

// Appends to `shown` the index of each optional line of `lines` (kOptionalLinePoints a line)
// that the view shows. toClip takes the lines' own coordinates to clip coordinates (object, view
// and projection, row-vector form). A line with a point at or behind the eye is not drawn, nor
// one whose control points fall on opposite sides or on the line itself.
void SelectShownOptionalLines(const EdgeStore& lines, const Matrix4& toClip, std::vector<std::uint32_t>& shown);

}  // namespace pawnsmith::scene
