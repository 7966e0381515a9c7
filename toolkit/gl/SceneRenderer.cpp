/*
 * Draws a scene with fixed-function OpenGL into whatever context is current, so one must be
 * current before Render is called. Render clears the frame, loads the camera's matrices, sets the
 * lights and then sends the groups through DrawGroup twice, first for opaque and then for
 * translucent polygons. DrawGroup looks up the materials that Render resolved beforehand and
 * batches triangles by material. The member vectors are scratch space refilled during a frame, so
 * one renderer cannot serve two Render calls at once.
 */
#include "toolkit/gl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "toolkit/gl/OpenGL.h"
#include "toolkit/scene/LightSource.h"

namespace pawnsmith::gl {

namespace {

using scene::Matrix4;
using scene::Vec3;

const scene::MaterialFace kDefaultFace{};

std::array<GLfloat, 4> Rgba(const scene::ColorRGBA& c) { return {c.Red, c.Green, c.Blue, c.Alpha}; }

void ApplyFace(GLenum face, const scene::MaterialFace& m) {
  glMaterialfv(face, GL_AMBIENT, Rgba(m.Ambient).data());
  glMaterialfv(face, GL_DIFFUSE, Rgba(m.Diffuse).data());
  glMaterialfv(face, GL_SPECULAR, Rgba(m.Specular).data());
  glMaterialfv(face, GL_EMISSION, Rgba(m.Emission).data());
  // OpenGL rejects an exponent outside 0 to 128 and would keep the previous material's; 200
  // becomes 128 here.
  glMaterialf(face, GL_SHININESS, std::clamp(m.Shininess, 0.0f, 128.0f));
}

void ApplyMaterial(const scene::Material* material) {
  ApplyFace(GL_FRONT, material ? material->Front : kDefaultFace);
  ApplyFace(GL_BACK, material ? material->Back : kDefaultFace);
}

float Determinant3(const Matrix4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
         m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The polygon's normal by Newell's method, which also copes with quadrilaterals that are not
// quite flat; it points to the side from which the points run counter-clockwise.
Vec3 PolygonNormal(std::span<const Vec3> points) {
  Vec3 n;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3& a = points[i];
    // The modulo joins the last point to the first. For (0,0,0), (1,0,0), (1,1,0) only that
    // closing edge adds to Z, (1 - 0) * (1 + 0) = 1, which gives the normal (0,0,1).
    const Vec3& b = points[(i + 1) % points.size()];
    n.X += (a.Y - b.Y) * (a.Z + b.Z);
    n.Y += (a.Z - b.Z) * (a.X + b.X);
    n.Z += (a.X - b.X) * (a.Y + b.Y);
  }
  return scene::Normalized(n);
}

void ForEachObject(const scene::SceneObject& object, const std::function<void(const scene::SceneObject&)>& visit) {
  // An invisible object hides its whole subtree, so a light below it does not shine either.
  if (!object.Visible()) return;
  visit(object);
  for (int i = 0; i < object.ChildCount(); ++i) ForEachObject(object.Child(i), visit);
}

}  // namespace

// No material counts as opaque. Of the alphas only the front diffuse one decides, so a translucent
// back alone does not move a polygon to the second pass.
bool SceneRenderer::IsTranslucent(const scene::Material* material) {
  return material && (material->Blend == scene::Blending::Transparency || material->Front.Diffuse.Alpha < 1);
}

void SceneRenderer::Render(const scene::Scene& scene, const scene::Camera* camera, ui::ColorRef background,
                           Viewport viewport) {
  // Reset before the early return below, so a frame without a camera reports zeros.
  statistics_ = {};
  const int width = std::max(viewport.Width, 1);
  const int height = std::max(viewport.Height, 1);
  glViewport(0, 0, width, height);
  // A system colour has no fixed value here; the preview's background is always a plain one.
  const ui::ColorRef plain = ui::IsSystemColor(background) ? ui::kColorBlack : background;
  glClearColor(ui::RedOf(plain) / 255.0f, ui::GreenOf(plain) / 255.0f, ui::BlueOf(plain) / 255.0f, 1.0f);
  glClearDepth(1.0);
  // glClear obeys the depth mask; with writes off, the old depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  materials_ = scene.ResolveMaterials();

  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(camera->ProjectionMatrix(width, height).Data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(camera->ViewMatrix().Data());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  // World matrices may scale, which would stretch the normals and falsify the lighting.
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
  const std::array<GLfloat, 4> sceneAmbient{0.2f, 0.2f, 0.2f, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient.data());
  statistics_.Lights = SetUpLights(scene);

  // Opaque first, with depth writes; the groups that also hold translucent polygons are kept for
  // the second pass, which blends over everything opaque and writes no depth.
  glDisable(GL_BLEND);
  translucentGroups_.clear();
  scene.ForEachGroup([&](const scene::DummyCube& group, const Matrix4& world) {
    const int drawn = DrawGroup(group, world, false);
    statistics_.OpaquePolygons += drawn;
    // Counts groups with at least one opaque polygon; a wholly translucent group is not included.
    if (drawn > 0) ++statistics_.Groups;
    translucentGroups_.push_back({&group, world});
  });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const TranslucentGroup& t : translucentGroups_) {
    const int drawn = DrawGroup(*t.Group, t.World, true);
    statistics_.TranslucentPolygons += drawn;
  }
  // glFrontFace is also put back below, since DrawGroup leaves it as the last drawn group needed
  // it.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glFrontFace(GL_CCW);
}

int SceneRenderer::SetUpLights(const scene::Scene& scene) {
  GLint maxLights = 8;
  glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
  int used = 0;
  // The modelview matrix holds the view, so positions given in world coordinates end up in the
  // eye's, where OpenGL keeps them.
  ForEachObject(scene.Root(), [&](const scene::SceneObject& object) {
    const auto* light = dynamic_cast<const scene::LightSource*>(&object);
    // Lights beyond the limit are dropped in tree order, parents before children.
    if (!light || !light->Shining || used >= maxLights) return;
    const GLenum id = static_cast<GLenum>(GL_LIGHT0 + used++);
    const Vec3 p = light->WorldPosition();
    // A fourth component of 1 makes the light positional; with 0 it would be directional and
    // attenuation would not apply.
    const std::array<GLfloat, 4> position{p.X, p.Y, p.Z, 1.0f};
    glLightfv(id, GL_POSITION, position.data());
    glLightfv(id, GL_AMBIENT, Rgba(light->Ambient).data());
    glLightfv(id, GL_DIFFUSE, Rgba(light->Diffuse).data());
    glLightfv(id, GL_SPECULAR, Rgba(light->Specular).data());
    glLightf(id, GL_CONSTANT_ATTENUATION, light->ConstAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light->LinearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light->QuadraticAttenuation);
    // OpenGL takes 0 to 90 or exactly 180, which means no cone: 120 becomes 180, and -5 becomes 0.
    const float cutOff = light->SpotCutOff >= 90 ? 180.0f : std::max(light->SpotCutOff, 0.0f);
    glLightf(id, GL_SPOT_CUTOFF, cutOff);
    glEnable(id);
  });
  // Light state outlasts a frame: after three lights, a scene with one must switch the other two
  // off.
  for (int i = used; i < maxLights; ++i) glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
  return used;
}

int SceneRenderer::DrawGroup(const scene::DummyCube& group, const Matrix4& world, bool translucent) {
  const scene::PolygonStore& store = group.Polygons();
  const auto records = store.Records();
  const auto points = store.Points();
  auto materialOf = [&](const scene::PolygonRecord& r) -> const scene::Material* {
    // An index past the table gives no material, so the polygon is drawn opaque with the default
    // face.
    return r.Material < materials_.size() ? materials_[r.Material] : nullptr;
  };

  order_.clear();
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const scene::PolygonRecord& r = records[i];
    if (r.Visible && IsTranslucent(materialOf(r)) == translucent) order_.push_back(i);
  }
  // Returns before the matrix push, so the stack stays balanced.
  if (order_.empty()) return 0;
  // Materials 2, 0, 2, 0 give the order 1, 3, 0, 2: two material changes instead of four, with
  // store order kept within each.
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return records[a].Material < records[b].Material; });

  glPushMatrix();
  glMultMatrixf(world.Data());
  // A mirroring transform turns every polygon's winding round on screen; telling OpenGL so keeps
  // the lit side of each face the one its normal points to.
  glFrontFace(Determinant3(world) < 0 ? GL_CW : GL_CCW);

  auto flush = [&] {
    if (triangles_.empty()) return;
    glInterleavedArrays(GL_N3F_V3F, 0, triangles_.data());
    // Each vertex takes six floats, normal then position, so 18 floats make one triangle.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles_.size() / 6));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    triangles_.clear();
  };
  auto emit = [&](const Vec3& n, const Vec3& p) {
    triangles_.insert(triangles_.end(), {n.X, n.Y, n.Z, p.X, p.Y, p.Z});
  };

  int current = -1;
  for (const std::uint32_t index : order_) {
    const scene::PolygonRecord& r = records[index];
    if (r.Material != current) {
      // The collected triangles belong to the previous material and must go out before the state
      // changes.
      flush();
      ApplyMaterial(materialOf(r));
      current = r.Material;
    }
    const auto polygon = points.subspan(r.FirstPoint, r.PointCount);
    const Vec3 normal = PolygonNormal(polygon);
    // A fan around point 0: four points give 0-1-2 and 0-2-3. Fewer than three give no triangle,
    // yet still count in the result.
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
      emit(normal, polygon[0]);
      emit(normal, polygon[k]);
      emit(normal, polygon[k + 1]);
    }
  }
  // Sends the last material's triangles while the group's matrix is still loaded.
  flush();
  glPopMatrix();
  return static_cast<int>(order_.size());
}

}  // namespace pawnsmith::gl
