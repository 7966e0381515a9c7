// The three passes of a frame over the scene's groups: opaque polygons, edge lines with the
// optional lines this view shows, translucent polygons back to front.
#include <algorithm>
#include <array>

#include "scene/gl/OpenGL.h"
#include "scene/gl/SceneRenderer.h"
#include "scene/OptionalLines.h"

namespace pawnsmith::gl {

namespace {

using scene::Matrix4;
using scene::Vec3;

constexpr int kMainColorTag = 16;
constexpr int kEdgeColorTag = 24;
const scene::MaterialFace kDefaultFace{};
const scene::Material kDefaultMaterial{};

std::array<GLfloat, 4> Rgba(const scene::ColorRGBA& c) { return {c.Red, c.Green, c.Blue, c.Alpha}; }

void ApplyFace(GLenum face, const scene::MaterialFace& m) {
  glMaterialfv(face, GL_AMBIENT, Rgba(m.Ambient).data());
  glMaterialfv(face, GL_DIFFUSE, Rgba(m.Diffuse).data());
  glMaterialfv(face, GL_SPECULAR, Rgba(m.Specular).data());
  glMaterialfv(face, GL_EMISSION, Rgba(m.Emission).data());
  // OpenGL rejects a shininess outside 0 to 128 and would keep the previous material's value.
  glMaterialf(face, GL_SHININESS, std::clamp(m.Shininess, 0.0f, 128.0f));
}

void ApplyMaterial(const scene::Material* material) {
  ApplyFace(GL_FRONT, material ? material->Front : kDefaultFace);
  ApplyFace(GL_BACK, material ? material->Back : kDefaultFace);
}

// Of the upper left 3x3 part, so translation plays no role. Callers use only the sign: scaling by
// (-1, 1, 1) gives -1, a mirroring.
float Determinant3(const Matrix4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
         m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Appends one vertex of six floats, the attribute (normal or colour) before the position, as both
// interleaved formats used here expect. The divisions by 6 in the draw calls rely on this.
void Emit(std::vector<float>& out, const Vec3& a, const Vec3& b) {
  out.insert(out.end(), {a.X, a.Y, a.Z, b.X, b.Y, b.Z});
}

}  // namespace

// Draws what has gathered with the material now set, so it must run before the next ApplyMaterial.
// OpenGL reads the array during the draw call, which is why it can be emptied straight after.
void SceneRenderer::FlushTriangles() {
  if (triangles_.empty()) return;
  glInterleavedArrays(GL_N3F_V3F, 0, triangles_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles_.size() / 6));
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  triangles_.clear();
}

// Appends to translucent_ without clearing it, since the list gathers over all groups of a frame.
// order_ is scratch space for this group alone.
int SceneRenderer::DrawOpaque(const GroupAt& at, std::uint32_t groupIndex, const Matrix4& view) {
  const scene::PolygonStore& store = at.Group->Polygons();
  const auto records = store.Records();
  if (records.empty()) return 0;
  const auto points = store.Points();
  const auto normals = at.Group->SmoothNormals();
  const Matrix4 toEye = at.World * view;

  order_.clear();
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const scene::PolygonRecord& r = records[i];
    if (!r.Visible) continue;
    if (!IsTranslucent(MaterialAt(r.Material))) {
      order_.push_back(i);
      continue;
    }
    // Eye space looks down -Z: the nearer a polygon, the larger its depth value.
    Vec3 centre;
    for (std::uint32_t k = 0; k < r.PointCount; ++k) centre = centre + points[r.FirstPoint + k];
    centre = centre * (1.0f / static_cast<float>(r.PointCount));
    translucent_.push_back({scene::TransformPoint(centre, toEye).Z, groupIndex, i});
  }
  // A group with only translucent polygons ends here, its entries already noted for the last pass.
  if (order_.empty()) return 0;
  // Brings equal materials together, so that each is applied once per group; polygons of one
  // material keep their stored order.
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return records[a].Material < records[b].Material; });

  glPushMatrix();
  glMultMatrixf(at.World.Data());
  // A mirroring transform turns every polygon's winding round on screen; telling OpenGL so keeps
  // the lit side of each face the one its normal points to.
  glFrontFace(Determinant3(at.World) < 0 ? GL_CW : GL_CCW);
  // Stands for no material yet, so the first polygon applies its own instead of inheriting the
  // previous group's.
  int current = -1;
  for (const std::uint32_t index : order_) {
    const scene::PolygonRecord& r = records[index];
    if (r.Material != current) {
      FlushTriangles();
      ApplyMaterial(MaterialAt(r.Material));
      current = r.Material;
    }
    const std::uint32_t first = r.FirstPoint;
    // Splits the polygon into a fan around its first point, which suits convex shapes: a
    // quadrilateral gives (0, 1, 2) and (0, 2, 3). Written as k + 1 < PointCount, the test also
    // yields nothing for fewer than three points, without unsigned wrap-around.
    for (std::uint32_t k = 1; k + 1 < r.PointCount; ++k)
      for (const std::uint32_t p : {first, first + k, first + k + 1}) Emit(triangles_, normals[p], points[p]);
  }
  // The loop flushes only when the material changes, so the last run is still waiting. It must be
  // drawn before the group's matrix is popped.
  FlushTriangles();
  glPopMatrix();
  return static_cast<int>(order_.size());
}

// A line tagged as main takes the main material's diffuse colour, and one tagged as edge takes its
// edge colour. Without a main material both fall back to the diffuse colour of the line's own
// material, then of the default. Any other tag takes the own material's edge colour, whatever the
// main material is.
scene::ColorRGBA SceneRenderer::LineColor(const scene::EdgeRecord& record, const scene::Material* mainMaterial) const {
  const scene::Material* own = MaterialAt(record.Material);
  if (record.Tag == kMainColorTag) return (mainMaterial ? mainMaterial : own ? own : &kDefaultMaterial)->Front.Diffuse;
  if (record.Tag == kEdgeColorTag) return mainMaterial ? mainMaterial->Edge : (own ? own : &kDefaultMaterial)->Front.Diffuse;
  return (own ? own : &kDefaultMaterial)->Edge;
}

void SceneRenderer::EmitLine(const scene::EdgeStore& store, std::uint32_t line, const scene::Material* mainMaterial) {
  const scene::ColorRGBA c = LineColor(store.Records()[line], mainMaterial);
  const Vec3 rgb{c.Red, c.Green, c.Blue};
  const Vec3* ends = store.Points().data() + static_cast<std::size_t>(store.PointsPerLine()) * line;
  Emit(lines_, rgb, ends[0]);
  Emit(lines_, rgb, ends[1]);
}

SceneRenderer::LinesDrawn SceneRenderer::DrawLines(const GroupAt& at, const Matrix4& toClip) {
  const scene::EdgeStore& edges = at.Group->Edges();
  const scene::EdgeStore& optional = at.Group->OptionalLines();
  if (edges.Count() == 0 && optional.Count() == 0) return {};
  const auto main = at.Group->Polygons().MainMaterial();
  const scene::Material* mainMaterial = main ? MaterialAt(*main) : nullptr;

  lines_.clear();
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(edges.Count()); ++i) EmitLine(edges, i, mainMaterial);
  // Needed even when the group has no optional lines: the selection is then skipped, and the
  // previous group's indices would be drawn from this group's store.
  shownOptional_.clear();
  if (optional.Count() > 0) scene::SelectShownOptionalLines(optional, toClip, shownOptional_);
  for (const std::uint32_t i : shownOptional_) EmitLine(optional, i, mainMaterial);
  if (!lines_.empty()) {
    // toClip serves only the selection above. For drawing, the group's transform goes on top of
    // the view already in the modelview matrix.
    glPushMatrix();
    glMultMatrixf(at.World.Data());
    glInterleavedArrays(GL_C3F_V3F, 0, lines_.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size() / 6));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
  }
  return {edges.Count(), static_cast<int>(shownOptional_.size())};
}

// Runs after DrawOpaque has seen every group, because the entries refer to groups_ by index and
// the sort needs them all.
void SceneRenderer::DrawTranslucent() {
  if (translucent_.empty()) return;
  // Ascending depth draws the farthest first: -50 comes before -10.
  std::stable_sort(translucent_.begin(), translucent_.end(),
                   [](const TranslucentPolygon& a, const TranslucentPolygon& b) { return a.Depth < b.Depth; });
  // In world coordinates, so that polygons of different objects interleave in depth order; the
  // modelview matrix holds only the view.
  glFrontFace(GL_CCW);
  int current = -1;
  for (const TranslucentPolygon& t : translucent_) {
    const GroupAt& at = groups_[t.Group];
    const scene::PolygonRecord& r = at.Group->Polygons().Records()[t.Polygon];
    // Only neighbours in depth order can share a run; grouping by material as in DrawOpaque would
    // break the blending order.
    if (r.Material != current) {
      FlushTriangles();
      ApplyMaterial(MaterialAt(r.Material));
      current = r.Material;
    }
    const auto points = at.Group->Polygons().Points();
    const auto normals = at.Group->SmoothNormals();
    // A mirroring transform turns the winding round; the normal turns with it.
    const float side = Determinant3(at.World) < 0 ? -1.0f : 1.0f;
    const std::uint32_t first = r.FirstPoint;
    // The same fan as in DrawOpaque, but transformed here. Normals may come out with another
    // length under a scaling transform; GL_NORMALIZE, which Render turns on, evens that out.
    for (std::uint32_t k = 1; k + 1 < r.PointCount; ++k)
      for (const std::uint32_t p : {first, first + k, first + k + 1})
        Emit(triangles_, scene::TransformDirection(normals[p], at.World) * side,
             scene::TransformPoint(points[p], at.World));
  }
  FlushTriangles();
}

}  // namespace pawnsmith::gl
