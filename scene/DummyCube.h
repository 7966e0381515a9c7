#pragma once
// An invisible grouping object (a dummy cube): it draws nothing itself, carries a transform for
// its children and holds the polygons, edge lines and optional lines of one preview object, with the smooth
// normals of its polygons, made once after the geometry changes rather than in every frame.
#include <cstdint>
#include <span>
#include <vector>

#include "scene/EdgeStore.h"
#include "scene/PolygonStore.h"
#include "scene/SceneObject.h"

namespace pawnsmith::scene {

class DummyCube : public SceneObject {
public:
  DummyCube(Scene& scene, std::string name)
      : SceneObject(scene, std::move(name)), polygons_(scene), edges_(scene), optionalLines_(scene, kOptionalLinePoints) {}

  float CubeSize() const { return cubeSize_; }
  void SetCubeSize(float size) { cubeSize_ = size; }

  PolygonStore& Polygons() { return polygons_; }
  const PolygonStore& Polygons() const { return polygons_; }
  EdgeStore& Edges() { return edges_; }
  const EdgeStore& Edges() const { return edges_; }
  // Four points a line (EdgeStore.h); they take no part in the smooth normals.
  EdgeStore& OptionalLines() { return optionalLines_; }
  const EdgeStore& OptionalLines() const { return optionalLines_; }

  // Removes every polygon, edge line and optional line: what a part leaves when it goes.
  void ClearGeometry();
  // Trades polygons, lines and their smooth normals with another object of the same scene, so
  // that a part made once can be shown by one object after another.
  void SwapGeometry(DummyCube& other);

  // One normal per point of Polygons().Points() (SmoothNormals.h).
  std::span<const Vec3> SmoothNormals() const;

private:
  float cubeSize_ = 1;
  PolygonStore polygons_;
  EdgeStore edges_;
  EdgeStore optionalLines_;
  // Made on first need after the points or lines changed; the revisions tell which they fit.
  mutable std::vector<Vec3> normals_;
  mutable std::uint64_t normalsPolygonRevision_ = ~std::uint64_t{0};
  mutable std::uint64_t normalsEdgeRevision_ = ~std::uint64_t{0};
};

}  // namespace pawnsmith::scene
