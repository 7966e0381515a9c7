#pragma once
// The edge lines (LDraw type 2) of one grouping object, stored compactly: two points per line in
// one flat array, and per line its colour number (tag) and the material of that number. Like
// the polygons, a line in colour 16 follows the object's colour; a line in 24 (LDraw's "edge
// colour") takes the edge colour of the object's colour; any other number the edge colour of its
// own material (SceneRenderer resolves them).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "scene/Geometry.h"
#include "scene/MaterialNames.h"

namespace pawnsmith::scene {

class Scene;

struct EdgeRecord {
  MaterialIndex Material = 0;
  std::int32_t Tag = 0;
};

inline constexpr int kEdgeLinePoints = 2;
inline constexpr int kOptionalLinePoints = 4;

class EdgeStore {
public:
  explicit EdgeStore(Scene& scene, int pointsPerLine = kEdgeLinePoints) : scene_(scene), pointsPerLine_(pointsPerLine) {}

  int Count() const { return static_cast<int>(records_.size()); }
  int PointsPerLine() const { return pointsPerLine_; }
  // The line's PointsPerLine() points; throws an Error when there are not as many.
  void Add(int tag, std::string_view materialName, std::span<const Vec3> points);
  void Add(int tag, std::string_view materialName, const Vec3& from, const Vec3& to);
  // Many lines in one change: records[i] is the line of the PointsPerLine() points from
  // points[PointsPerLine() * i]; each record's material is an index from InternMaterial.
  void AddEdges(std::span<const Vec3> points, std::span<const EdgeRecord> records);
  MaterialIndex InternMaterial(std::string_view materialName);
  void Clear();
  // Trades every line with another store of the same scene and kind.
  void SwapContents(EdgeStore& other);

  std::span<const EdgeRecord> Records() const { return records_; }
  // Points PointsPerLine() * i onwards are those of line i, its two ends first.
  std::span<const Vec3> Points() const { return points_; }
  // Changes whenever lines are added or cleared: cached results built from them compare it.
  std::uint64_t Revision() const { return revision_; }

private:
  Scene& scene_;
  int pointsPerLine_;
  std::vector<Vec3> points_;
  std::vector<EdgeRecord> records_;
  std::uint64_t revision_ = 0;
};

}  // namespace pawnsmith::scene
