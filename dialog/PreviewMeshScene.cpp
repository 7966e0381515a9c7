#include "dialog/PreviewMeshScene.h"

#include <vector>

#include "dialog/ColorMaterials.h"

namespace pawnsmith {

namespace {

// The polygons of the mesh into the preview object, each with the material of its colour.
void FillPolygons(const PreviewMesh& mesh, scene::PolygonStore& polygons) {
  std::vector<scene::PolygonShape> shapes;
  shapes.reserve(mesh.Polygons.size());
  // Parts come in long runs of one colour.
  std::int32_t color = 0;
  scene::MaterialIndex material = polygons.InternMaterial(ColorMaterialName(color));
  for (const MeshPolygon& polygon : mesh.Polygons) {
    if (polygon.Color != color) {
      color = polygon.Color;
      material = polygons.InternMaterial(ColorMaterialName(color));
    }
    shapes.push_back({polygon.Color, material, static_cast<std::uint16_t>(polygon.PointCount)});
  }
  polygons.AddPolygons(mesh.Points, shapes);
}

// The edge lines of the mesh, each with the material of its colour, which the renderer takes
// their edge colour from.
void FillEdges(const PreviewMesh& mesh, scene::EdgeStore& edges) {
  std::vector<scene::Vec3> points;
  std::vector<scene::EdgeRecord> records;
  points.reserve(2 * mesh.Edges.size());
  records.reserve(mesh.Edges.size());
  std::int32_t color = 0;
  scene::MaterialIndex material = edges.InternMaterial(ColorMaterialName(color));
  for (const MeshEdge& edge : mesh.Edges) {
    if (edge.Color != color) {
      color = edge.Color;
      material = edges.InternMaterial(ColorMaterialName(color));
    }
    records.push_back({material, edge.Color});
    points.push_back({edge.A[0], edge.A[1], edge.A[2]});
    points.push_back({edge.B[0], edge.B[1], edge.B[2]});
  }
  edges.AddEdges(points, records);
}

}  // namespace

void AddPreviewMesh(const PreviewMesh& mesh, scene::DummyCube& object) {
  FillPolygons(mesh, object.Polygons());
  FillEdges(mesh, object.Edges());
}

}  // namespace pawnsmith
