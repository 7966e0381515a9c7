#pragma once
// Vertex normals for smooth shading, as LDraw viewers make them: at each point of a polygon, the
// normal is the mean of the normals of the polygons meeting there whose faces turn by less than
// a sharp angle from this one and that do not meet it along an edge line. Polygons of one
// object often wind either way (LDraw parts need not agree), so a neighbour's normal counts
// turned to this polygon's side.
#include <span>
#include <vector>

#include "scene/EdgeStore.h"
#include "scene/PolygonStore.h"

namespace pawnsmith::scene {

// Faces that turn by more than this are a crease, not a curve.
inline constexpr float kSharpAngleDegrees = 40;

// The polygon's unit normal by Newell's method (also for quadrilaterals that are not quite
// flat), on the side from which its points run counter-clockwise.
Vec3 PolygonNormal(std::span<const Vec3> points);

// One unit normal per point of polygons.Points(), on the side of its own polygon's normal.
std::vector<Vec3> ComputeSmoothNormals(const PolygonStore& polygons, const EdgeStore& edges);

}  // namespace pawnsmith::scene
