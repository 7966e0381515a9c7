/*
 * Trades and clears an object's geometry as a whole and keeps its smooth normals cached, stamped
 * with the polygon and edge revisions they were computed from.
 */
#include "scene/DummyCube.h"

#include "scene/SmoothNormals.h"

namespace pawnsmith::scene {

// The span views normals_, so a later recomputation or swap can invalidate it.
std::span<const Vec3> DummyCube::SmoothNormals() const {
  if (normalsPolygonRevision_ != polygons_.Revision() || normalsEdgeRevision_ != edges_.Revision()) {
    normals_ = ComputeSmoothNormals(polygons_, edges_);
    normalsPolygonRevision_ = polygons_.Revision();
    normalsEdgeRevision_ = edges_.Revision();
  }
  return normals_;
}

void DummyCube::SwapGeometry(DummyCube& other) {
  if (&other == this) return;
  // Read before the swaps, which give the edge stores new revisions and would make fitting normals
  // look stale.
  const bool normalsFit = normalsPolygonRevision_ == polygons_.Revision() && normalsEdgeRevision_ == edges_.Revision();
  const bool otherNormalsFit =
      other.normalsPolygonRevision_ == other.polygons_.Revision() && other.normalsEdgeRevision_ == other.edges_.Revision();
  polygons_.SwapContents(other.polygons_);
  edges_.SwapContents(other.edges_);
  optionalLines_.SwapContents(other.optionalLines_);
  normals_.swap(other.normals_);
  // The normals fit the geometry they came with, under its new revisions.
  const auto mark = [](const DummyCube& cube, bool fit) {
    cube.normalsPolygonRevision_ = fit ? cube.polygons_.Revision() : ~std::uint64_t{0};
    cube.normalsEdgeRevision_ = fit ? cube.edges_.Revision() : ~std::uint64_t{0};
  };
  // The flags cross over because each object now holds the other's normals.
  mark(*this, otherNormalsFit);
  mark(other, normalsFit);
}

void DummyCube::ClearGeometry() {
  polygons_.Clear();
  edges_.Clear();
  optionalLines_.Clear();
}

}  // namespace pawnsmith::scene
