#pragma once
// An invisible grouping object (a dummy cube): it draws nothing itself, carries a transform for
// its children and holds the polygons of one preview object.
#include "toolkit/scene/PolygonStore.h"
#include "toolkit/scene/SceneObject.h"

namespace pawnsmith::scene {

class DummyCube : public SceneObject {
public:
  DummyCube(Scene& scene, std::string name) : SceneObject(scene, std::move(name)), polygons_(scene) {}

  float CubeSize() const { return cubeSize_; }
  void SetCubeSize(float size) { cubeSize_ = size; }

  PolygonStore& Polygons() { return polygons_; }
  const PolygonStore& Polygons() const { return polygons_; }

private:
  float cubeSize_ = 1;
  PolygonStore polygons_;
};

}  // namespace pawnsmith::scene
