// Reading a posed figure's parts as triangles and its body parts as convex solids, and a
// triangle's overlap with a solid by clipping it against each face's half-space.
#include "tests/catalogue/FigureSolids.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "catalogue/generate/TextWords.h"
#include "catalogue/generate/Vectors.h"
#include "tests/catalogue/ShippedCatalogue.h"

namespace pawnsmith::test {

namespace {

using catalogue::Cross;
using catalogue::Dot;
using catalogue::Norm;
using catalogue::Scale;
using catalogue::Sub;

constexpr long double OneSide = 0.01L;     // LDU a point may lie beyond a face and count as on it
constexpr long double SameFace = 1e-4L;    // two faces' normals and offsets this close are one
// Compared with the length of a cross product, which is twice a triangle's area; anything smaller
// is too thin to give a usable normal.
constexpr long double SmallestFace = 1e-6L;
constexpr int PowerSteps = 60;
constexpr int TorsoSlot = 4, HipsSlot = 11, LeftLegSlot = 12, RightLegSlot = 14;

class TriangleCollector : public catalogue::PartVisitor {
public:
  explicit TriangleCollector(std::vector<Triangle>& triangles) : triangles_(triangles) {}
  bool Primitive(std::string_view, const catalogue::Placement&, bool) override { return true; }
  // Splits a polygon into a fan around its first corner: a quad 0 1 2 3 gives 0 1 2 and 0 2 3.
  // Fewer than three corners add nothing.
  void Shape(std::span<const Vec3> corners) override {
    for (std::size_t i = 2; i < corners.size(); ++i) triangles_.push_back({corners[0], corners[i - 1], corners[i]});
  }

private:
  std::vector<Triangle>& triangles_;
};

// Needs at least one point, since the first one seeds both corners of the box.
Box BoxOf(std::span<const Vec3> points) {
  Box box{points[0], points[0]};
  for (const Vec3& p : points)
    for (std::size_t i = 0; i < 3; ++i) {
      box.Min[i] = std::min(box.Min[i], p[i]);
      box.Max[i] = std::max(box.Max[i], p[i]);
    }
  return box;
}

}  // namespace

// Boxes that merely touch count as meeting, so this can rule an overlap out but not prove one.
bool Box::Meets(const Box& other) const {
  for (std::size_t i = 0; i < 3; ++i)
    if (Max[i] < other.Min[i] || other.Max[i] < Min[i]) return false;
  return true;
}

std::vector<Triangle> PartTriangles(catalogue::LibraryFiles& library, const std::string& partFile,
                                    const catalogue::Placement& placement) {
  std::vector<Triangle> triangles;
  TriangleCollector collector(triangles);
  catalogue::WalkPart(library, partFile, placement, collector);
  return triangles;
}

// Keeps only the planes that have the whole part on one side, so a hollow or notched part is
// treated as its convex outline. The box is taken before the inset and may be slightly larger than
// the solid, which is fine for a first rejection.
Solid::Solid(std::string name, const std::vector<Triangle>& faces, long double inset) : name_(std::move(name)) {
  std::vector<Vec3> points;
  for (const Triangle& face : faces) points.insert(points.end(), face.begin(), face.end());
  box_ = BoxOf(points);
  for (const Triangle& face : faces) {
    const Vec3 normal = Cross(Sub(face[1], face[0]), Sub(face[2], face[0]));
    const long double length = Norm(normal);
    if (length < SmallestFace) continue;
    Vec3 unit = Scale(normal, 1 / length);
    long double offset = Dot(unit, face[0]);
    // Outer when every point lies on one side; the normal then points away from them.
    long double low = 0, high = 0;
    for (const Vec3& p : points) {
      const long double d = Dot(unit, p) - offset;
      low = std::min(low, d);
      high = std::max(high, d);
    }
    // Points on both sides mean the face lies within the part; keeping it would cut away a piece
    // of the solid.
    if (low < -OneSide && high > OneSide) continue;
    if (high > OneSide) {
      unit = Scale(unit, -1);
      offset = -offset;
    }
    // Stored offsets are already reduced by the inset, so it is added back before comparing. The
    // two halves of a flat quad thus give one half-space.
    const bool known = std::any_of(faces_.begin(), faces_.end(), [&](const HalfSpace& h) {
      return Norm(Sub(h.Normal, unit)) < SameFace && std::fabs(h.Offset - offset + inset) < SameFace;
    });
    // The normal points outwards, so a smaller offset moves the face inwards: offset 10 with inset
    // 0.5 becomes 9.5.
    if (!known) faces_.push_back({unit, offset - inset});
  }
}

bool Solid::Holds(const Triangle& triangle) const { return !Inside(triangle).empty(); }

// A point's depth is its distance to the nearest face, and only the corners of the clipped pieces
// are measured. The result is 0 when no triangle reaches inside.
long double Solid::Depth(const std::vector<Triangle>& triangles) const {
  long double deepest = 0;
  for (const Triangle& triangle : triangles)
    for (const Vec3& p : Inside(triangle)) {
      long double depth = -1;
      for (const HalfSpace& h : faces_) {
        const long double d = h.Offset - Dot(h.Normal, p);
        depth = depth < 0 ? d : std::min(depth, d);
      }
      deepest = std::max(deepest, depth);
    }
  return deepest;
}

std::vector<Vec3> Solid::Inside(const Triangle& triangle) const {
  if (!BoxOf(triangle).Meets(box_)) return {};
  // Clip the triangle against each half-space; what is left lies inside them all.
  std::vector<Vec3> polygon(triangle.begin(), triangle.end()), clipped;
  for (const HalfSpace& h : faces_) {
    clipped.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Vec3& a = polygon[i];
      const Vec3& b = polygon[(i + 1) % polygon.size()];
      const long double da = Dot(h.Normal, a) - h.Offset, db = Dot(h.Normal, b) - h.Offset;
      // Strictly less than zero: a triangle that only touches the face from outside leaves
      // nothing.
      if (da < 0) clipped.push_back(a);
      // The signs differ here, so the divisor cannot be zero. With da -2 and db 6 the cut lies at
      // -2 / -8, a quarter of the way from a to b.
      if ((da < 0) != (db < 0)) clipped.push_back(catalogue::Add(a, Scale(Sub(b, a), da / (da - db))));
    }
    polygon.swap(clipped);
    if (polygon.empty()) return polygon;
  }
  return polygon;
}

// Counts triangles that reach inside, however large or small the part within.
int Solid::Crossings(const std::vector<Triangle>& triangles) const {
  return static_cast<int>(std::count_if(triangles.begin(), triangles.end(), [this](const Triangle& t) { return Holds(t); }));
}

std::string SlotFile(const TDATMinifig& figure, int slot) {
  return catalogue::LowerText(figure.Slot(slot).FullFileName());
}

std::vector<Solid> BodySolids(catalogue::LibraryFiles& library, const TDATMinifig& figure, long double inset) {
  std::vector<Solid> solids;
  for (const auto& [slot, name] : {std::pair{TorsoSlot, "torso"}, std::pair{HipsSlot, "hips"},
                                   std::pair{LeftLegSlot, "left leg"}, std::pair{RightLegSlot, "right leg"}})
    solids.emplace_back(name, PartTriangles(library, SlotFile(figure, slot), SlotPlacement(figure, slot)), inset);
  return solids;
}

// Finds the direction most of the surface faces by summing each unit normal's outer product
// weighted by area. Opposite normals add up instead of cancelling, so the winding of the triangles
// does not matter.
FaceReading ReadFace(const std::vector<Triangle>& triangles) {
  std::array<Vec3, 3> tensor{};
  Vec3 moment{0, 0, 0};
  long double area = 0;
  for (const Triangle& t : triangles) {
    const Vec3 normal = Cross(Sub(t[1], t[0]), Sub(t[2], t[0]));
    const long double twice = Norm(normal);
    if (twice < SmallestFace) continue;
    // The normal's length is twice the area, so dividing its products by 2 * twice leaves unit
    // normal products times the area.
    for (std::size_t r = 0; r < 3; ++r)
      for (std::size_t c = 0; c < 3; ++c) tensor[r][c] += normal[r] * normal[c] / (2 * twice);
    // The corner sum over 3 is the centroid, and twice / 2 the area, hence twice / 6.
    moment = catalogue::Add(moment, Scale(catalogue::Add(catalogue::Add(t[0], t[1]), t[2]), twice / 6));
    area += twice / 2;
  }
  FaceReading reading;
  if (area <= 0) return reading;
  reading.Centre = Scale(moment, 1 / area);
  // Power iteration: repeated multiplication by the tensor turns the axis towards its dominant
  // direction. The start leans on all three coordinates because one perpendicular to that
  // direction would not get there.
  Vec3 axis{0.577L, 0.578L, 0.579L};
  for (int step = 0; step < PowerSteps; ++step) {
    Vec3 next{};
    for (std::size_t r = 0; r < 3; ++r) next[r] = Dot(tensor[r], axis);
    axis = Scale(next, 1 / Norm(next));
  }
  Vec3 along{};
  for (std::size_t r = 0; r < 3; ++r) along[r] = Dot(tensor[r], axis);
  reading.Axis = axis;
  // The tensor's diagonal sums to the total area, so this is 1 for a flat surface and a third for
  // a cube, whose faces favour no direction.
  reading.Share = Dot(axis, along) / (tensor[0][0] + tensor[1][1] + tensor[2][2]);
  return reading;
}

}  // namespace pawnsmith::test
