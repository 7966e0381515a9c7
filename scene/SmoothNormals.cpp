/*
 * Works on polygon corners in three steps: it takes a flat normal per polygon, rounds points to
 * integer keys, then sorts the corners by key so that those at one place form a run. Within a run,
 * a corner adds up the flat normals of the other polygons there, leaving out sharp turns and pairs
 * that meet along an edge line. Places are compared by key alone, so polygons and edge lines must
 * come in the same coordinates.
 */
#include "scene/SmoothNormals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_set>

namespace pawnsmith::scene {

namespace {

// Points closer than this (in LDraw units) are one: flattened parts repeat a point with the
// rounding of each transform it came through.
constexpr float kPointsPerUnit = 100;

struct Key {
  std::int32_t X = 0, Y = 0, Z = 0;
  bool operator==(const Key&) const = default;
  auto operator<=>(const Key&) const = default;
};

// Equality goes by grid cell: 1.231 and 1.234 both give 123, while 1.236 gives 124. A coordinate
// must stay within about 21 million units to fit the 32-bit result.
Key KeyOf(const Vec3& p) {
  return {static_cast<std::int32_t>(std::lround(p.X * kPointsPerUnit)),
          static_cast<std::int32_t>(std::lround(p.Y * kPointsPerUnit)),
          static_cast<std::int32_t>(std::lround(p.Z * kPointsPerUnit))};
}

std::uint64_t HashOf(const Key& k) {
  std::uint64_t h = 1469598103934665603ull;
  // The unsigned cast keeps a negative coordinate from filling the upper half of the hash with
  // ones.
  for (const std::int32_t v : {k.X, k.Y, k.Z}) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
  return h;
}

struct Segment {
  Key A, B;  // A <= B, so that a line and its reverse are one
  bool operator==(const Segment&) const = default;
};

Segment SegmentOf(const Key& a, const Key& b) { return a < b ? Segment{a, b} : Segment{b, a}; }

struct SegmentHash {
  std::size_t operator()(const Segment& s) const {
    return static_cast<std::size_t>(HashOf(s.A) * 31 + HashOf(s.B));
  }
};

}  // namespace

Vec3 PolygonNormal(std::span<const Vec3> points) {
  Vec3 n;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3& a = points[i];
    const Vec3& b = points[(i + 1) % points.size()];
    // For the unit square (0,0), (1,0), (1,1), (0,1) at Z = 0 only the third side adds to n.Z,
    // giving 2: twice the area, towards +Z.
    n.X += (a.Y - b.Y) * (a.Z + b.Z);
    n.Y += (a.Z - b.Z) * (a.X + b.X);
    n.Z += (a.X - b.X) * (a.Y + b.Y);
  }
  return Normalized(n);
}

std::vector<Vec3> ComputeSmoothNormals(const PolygonStore& polygons, const EdgeStore& edges) {
  const auto records = polygons.Records();
  const auto points = polygons.Points();
  std::vector<Vec3> faceNormals(records.size());
  std::vector<std::uint32_t> polygonOf(points.size());
  std::vector<Key> keys(points.size());
  for (std::size_t p = 0; p < records.size(); ++p) {
    const PolygonRecord& r = records[p];
    faceNormals[p] = PolygonNormal(points.subspan(r.FirstPoint, r.PointCount));
    for (std::uint32_t i = r.FirstPoint; i < r.FirstPoint + r.PointCount; ++i)
      polygonOf[i] = static_cast<std::uint32_t>(p);
  }
  for (std::size_t i = 0; i < points.size(); ++i) keys[i] = KeyOf(points[i]);

  std::unordered_set<Segment, SegmentHash> lines;
  const auto edgePoints = edges.Points();
  lines.reserve(edgePoints.size() / 2);
  for (std::size_t i = 0; i + 1 < edgePoints.size(); i += 2)
    lines.insert(SegmentOf(KeyOf(edgePoints[i]), KeyOf(edgePoints[i + 1])));

  // The points before and after a corner in its polygon.
  const auto neighbours = [&](std::uint32_t corner) {
    const PolygonRecord& r = records[polygonOf[corner]];
    const std::uint32_t offset = corner - r.FirstPoint;
    // Adding PointCount before taking 1 keeps the unsigned offset from wrapping: corner 0 of a
    // quadrilateral gives (0 + 4 - 1) % 4 = 3.
    const std::uint32_t previous = r.FirstPoint + (offset + r.PointCount - 1) % r.PointCount;
    const std::uint32_t next = r.FirstPoint + (offset + 1) % r.PointCount;
    return std::array<const Key*, 2>{&keys[previous], &keys[next]};
  };
  // Expects two corners with the same key. They share a side if a neighbour of each has the same
  // key too, and the edge line must span that whole side to be found.
  const auto meetAlongLine = [&](std::uint32_t c, std::uint32_t d) {
    if (lines.empty()) return false;
    for (const Key* q : neighbours(c))
      for (const Key* r : neighbours(d))
        if (*q == *r && lines.contains(SegmentOf(keys[c], *q))) return true;
    return false;
  };

  std::vector<std::uint32_t> order(points.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });

  const float sharp = std::cos(kSharpAngleDegrees * std::numbers::pi_v<float> / 180);
  std::vector<Vec3> normals(points.size());
  for (std::size_t start = 0; start < order.size();) {
    std::size_t end = start + 1;
    while (end < order.size() && keys[order[end]] == keys[order[start]]) ++end;
    for (std::size_t i = start; i < end; ++i) {
      const std::uint32_t c = order[i];
      const Vec3& own = faceNormals[polygonOf[c]];
      Vec3 sum = own;
      for (std::size_t j = start; j < end; ++j) {
        const std::uint32_t d = order[j];
        // Skips the corner itself as well, whose normal already started the sum.
        if (polygonOf[d] == polygonOf[c]) continue;
        const Vec3& other = faceNormals[polygonOf[d]];
        const float cosine = Dot(own, other);
        // The absolute value lets opposite windings pass: a cosine of -0.9 is a turn of about 26
        // degrees, under the limit of 40 (cosine 0.77), and is added negated.
        if (std::abs(cosine) < sharp || meetAlongLine(c, d)) continue;
        sum = sum + other * (cosine < 0 ? -1.0f : 1.0f);
      }
      // Stored by the corner's original index, so sorting doesn't disturb the result's order.
      normals[c] = Length(sum) > 0 ? Normalized(sum) : own;
    }
    start = end;
  }
  return normals;
}

}  // namespace pawnsmith::scene
