#include "scene/DummyCube.h"

#include "scene/SmoothNormals.h"

namespace pawnsmith::scene {

std::span<const Vec3> DummyCube::SmoothNormals() const {
  if (normalsPolygonRevision_ != polygons_.Revision() || normalsEdgeRevision_ != edges_.Revision()) {
    normals_ = ComputeSmoothNormals(polygons_, edges_);
    normalsPolygonRevision_ = polygons_.Revision();
    normalsEdgeRevision_ = edges_.Revision();
  }
  return normals_;
}

void DummyCube::ClearGeometry() {
  polygons_.Clear();
  edges_.Clear();
  optionalLines_.Clear();
}

}  // namespace pawnsmith::scene
