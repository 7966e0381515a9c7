#include "preview/PreviewMeshScene.h"

#include <array>
#include <vector>

#include "preview/ColorMaterials.h"
#include "scene/Scene.h"

namespace pawnsmith {

namespace {

// The polygons of the mesh into the preview object, each with the material of its colour.
void FillPolygons(const PreviewMesh& mesh, scene::MaterialLibrary& materials, scene::PolygonStore& polygons) {
  std::vector<scene::PolygonShape> shapes;
  shapes.reserve(mesh.Polygons.size());
  // Parts come in long runs of one colour.
  std::int32_t color = 0;
  scene::MaterialIndex material = polygons.InternMaterial(ColorMaterialFor(materials, color));
  for (const MeshPolygon& polygon : mesh.Polygons) {
    if (polygon.Color != color) {
      color = polygon.Color;
      material = polygons.InternMaterial(ColorMaterialFor(materials, color));
    }
    shapes.push_back({polygon.Color, material, static_cast<std::uint16_t>(polygon.PointCount)});
  }
  polygons.AddPolygons(mesh.Points, shapes);
}

scene::Vec3 ToScene(const MeshPoint& p) { return {p[0], p[1], p[2]}; }

std::array<MeshPoint, 2> PointsOf(const MeshEdge& edge) { return {edge.A, edge.B}; }
std::array<MeshPoint, 4> PointsOf(const MeshOptionalLine& line) { return {line.A, line.B, line.ControlA, line.ControlB}; }

// The edge lines or optional lines of the mesh, each with the material of its colour, which the
// renderer takes their edge colour from.
template <class Line>
void FillLines(const std::vector<Line>& lines, scene::MaterialLibrary& materials, scene::EdgeStore& store) {
  std::vector<scene::Vec3> points;
  std::vector<scene::EdgeRecord> records;
  points.reserve(static_cast<std::size_t>(store.PointsPerLine()) * lines.size());
  records.reserve(lines.size());
  std::int32_t color = 0;
  scene::MaterialIndex material = store.InternMaterial(ColorMaterialFor(materials, color));
  for (const Line& line : lines) {
    if (line.Color != color) {
      color = line.Color;
      material = store.InternMaterial(ColorMaterialFor(materials, color));
    }
    records.push_back({material, line.Color});
    for (const MeshPoint& p : PointsOf(line)) points.push_back(ToScene(p));
  }
  store.AddEdges(points, records);
}

}  // namespace

void AddPreviewMesh(const PreviewMesh& mesh, scene::DummyCube& object) {
  scene::MaterialLibrary& materials = object.GetScene().Materials();
  FillPolygons(mesh, materials, object.Polygons());
  FillLines(mesh.Edges, materials, object.Edges());
  FillLines(mesh.OptionalLines, materials, object.OptionalLines());
}

}  // namespace pawnsmith
