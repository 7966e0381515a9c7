#pragma once
// The polygons of one grouping object, stored compactly: all points in one flat array of floats,
// and per polygon a small record (first point, point count, material index, tag, visible). A
// part's preview holds tens of thousands of them; none is an object of its own.
//
// The tag is the LDraw colour number the polygon was built with. Polygons tagged 16 take the
// slot's colour; the store keeps their indexes so that RecolorMainColor touches only them.
//
// For drawing: Records() and Points(); a record's Material indexes Scene::MaterialNames() and
// Scene::ResolveMaterials().
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "scene/Geometry.h"
#include "scene/MaterialNames.h"

namespace pawnsmith::scene {

class Scene;

// Twelve bytes: a part's preview holds tens of thousands, and a quadrilateral's points take 48.
struct PolygonRecord {
  static constexpr int kMaxPoints = 0x7FFF;
  std::uint32_t FirstPoint = 0;
  std::uint16_t PointCount : 15 = 0;
  std::uint16_t Visible : 1 = 1;
  MaterialIndex Material = 0;
  std::int32_t Tag = 0;
};
static_assert(sizeof(PolygonRecord) == 12);

// One polygon of a bulk addition: its points follow those of the polygon before.
struct PolygonShape {
  std::int32_t Tag = 0;
  MaterialIndex Material = 0;
  std::uint16_t PointCount = 0;
};

// One polygon as read back.
struct PolygonView {
  std::span<const Vec3> Points;
  std::string_view MaterialName;
  int Tag = 0;
  bool Visible = true;
};

class PolygonStore {
public:
  static constexpr int kMainColorTag = 16;

  explicit PolygonStore(Scene& scene) : scene_(scene) {}

  int Count() const { return static_cast<int>(records_.size()); }
  PolygonView At(int index) const;

  // A visible polygon; returns its index. It needs 3 to PolygonRecord::kMaxPoints points.
  int Add(int tag, std::string_view materialName, std::span<const Vec3> points);
  int Add(int tag, std::string_view materialName, std::initializer_list<Vec3> points) {
    return Add(tag, materialName, std::span<const Vec3>(points.begin(), points.size()));
  }
  // Visible polygons, all at once: a whole part's worth with one reported change. `points`
  // holds the points of every shape in turn.
  void AddPolygons(std::span<const std::array<float, 3>> points, std::span<const PolygonShape> shapes);
  // The index AddPolygons takes for a material name.
  MaterialIndex InternMaterial(std::string_view materialName);
  void Reserve(int polygons, int points);
  void Clear();
  // Trades every polygon with another store of the same scene (the main material too).
  void SwapContents(PolygonStore& other);

  void SetMaterial(int index, std::string_view materialName);
  void SetVisible(int index, bool visible);
  // Gives every polygon tagged 16 the material; returns how many there are.
  int RecolorMainColor(std::string_view materialName);

  std::span<const PolygonRecord> Records() const { return records_; }
  std::span<const Vec3> Points() const { return points_; }
  std::span<const std::uint32_t> MainColorPolygons() const { return mainColor_; }
  // The material RecolorMainColor last gave: the object's colour, which its edge lines in 16
  // and 24 follow; nothing until it is first recoloured.
  std::optional<MaterialIndex> MainMaterial() const { return mainMaterial_; }
  // Changes whenever points are added or cleared (not on recolouring or hiding): cached results
  // built from the points compare it.
  std::uint64_t Revision() const { return revision_; }

private:
  const PolygonRecord& Record(int index) const;

  Scene& scene_;
  std::vector<Vec3> points_;
  std::vector<PolygonRecord> records_;
  std::vector<std::uint32_t> mainColor_;
  std::optional<MaterialIndex> mainMaterial_;
  std::uint64_t revision_ = 0;
};

}  // namespace pawnsmith::scene
