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

}  // namespace pawnsmith::scene
