#include "scene/gl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <functional>

#include "scene/gl/OpenGL.h"
#include "scene/LightSource.h"

// OpenGL 1.3 names, absent from the 1.1 header of Windows; asking for them is harmless where the
// context is older (the query answers 0).
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
#ifndef GL_SAMPLE_BUFFERS
#define GL_SAMPLE_BUFFERS 0x80A8
#endif

namespace pawnsmith::gl {

namespace {

using scene::Matrix4;
using scene::Vec3;

// The lights of a frame: the scene's own (the preview's sits at the eye and lights whatever the
// viewer sees), a key light from above left in front, which alone casts the highlights, and a
// weak fill light from above, over an ambient light that every face gets whatever way it turns.
// A face turned to the viewer gets about its full colour from them together, without a highlight
// (the key light's mirror direction lies well off the axis of view), so that a picture shows each
// colour as the library gives it; faces turned up and to the left shine, and a face that turns
// away from the viewer keeps about a quarter to a half of its colour instead of going black.
constexpr std::array<GLfloat, 4> kSceneAmbient{0.26f, 0.26f, 0.26f, 1.0f};
constexpr float kSceneLightShare = 0.5f;
constexpr std::array<GLfloat, 4> kKeyDiffuse{0.3f, 0.3f, 0.3f, 1.0f};
constexpr std::array<GLfloat, 4> kKeySpecular{1.0f, 1.0f, 1.0f, 1.0f};
constexpr std::array<GLfloat, 4> kFillDiffuse{0.12f, 0.12f, 0.12f, 1.0f};
// In eye coordinates, towards the lights.
constexpr std::array<GLfloat, 4> kKeyDirection{-0.5f, 0.6f, 0.62f, 0.0f};
constexpr std::array<GLfloat, 4> kFillDirection{-0.4f, 0.8f, 0.45f, 0.0f};
constexpr int kEyeLights = 2;
// Pushes the faces back by about a depth step, so the edge lines on them win the depth test.
constexpr GLfloat kFaceOffsetFactor = 1.0f, kFaceOffsetUnits = 1.0f;
// Opaque black: the light the key and fill lights add to the ambient, the fill light's highlights, and what an
// edge line's material reflects, so that its emission alone shows.
constexpr std::array<GLfloat, 4> kBlack{0, 0, 0, 1};

std::array<GLfloat, 4> Rgba(const scene::ColorRGBA& c) { return {c.Red, c.Green, c.Blue, c.Alpha}; }

void ForEachObject(const scene::SceneObject& object, const std::function<void(const scene::SceneObject&)>& visit) {
  if (!object.Visible()) return;
  visit(object);
  for (int i = 0; i < object.ChildCount(); ++i) ForEachObject(object.Child(i), visit);
}

}  // namespace

bool SceneRenderer::IsTranslucent(const scene::Material* material) {
  return material && (material->Blend == scene::Blending::Transparency || material->Front.Diffuse.Alpha < 1);
}

const scene::Material* SceneRenderer::MaterialAt(scene::MaterialIndex index) const {
  return index < materials_.size() ? materials_[index] : nullptr;
}

void SceneRenderer::Render(const scene::Scene& scene, const scene::Camera* camera, ui::ColorRef background,
                           Viewport viewport) {
  statistics_ = {};
  const int width = std::max(viewport.Width, 1);
  const int height = std::max(viewport.Height, 1);
  glViewport(0, 0, width, height);
  // A system colour has no fixed value here; the preview's background is always a plain one.
  const ui::ColorRef plain = ui::IsSystemColor(background) ? ui::kColorBlack : background;
  if (coverageBlend_)
    glClearColor(0, 0, 0, 0);
  else
    glClearColor(ui::RedOf(plain) / 255.0f, ui::GreenOf(plain) / 255.0f, ui::BlueOf(plain) / 255.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  materials_ = scene.ResolveMaterials();
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  statistics_.Multisampled = sampleBuffers > 0;
  if (statistics_.Multisampled) glEnable(GL_MULTISAMPLE);

  glMatrixMode(GL_PROJECTION);
  // The optional lines' side test reads the whole frame's projection: moving and scaling the
  // frame onto its part keeps every side where it is.
  const Matrix4 projection = framePart_ ? camera->ProjectionMatrix(framePart_->FrameWidth, framePart_->FrameHeight)
                                        : camera->ProjectionMatrix(width, height);
  if (framePart_) {
    // The whole frame's projection, scaled and moved so that the part fills the viewport.
    const FramePart& part = *framePart_;
    glLoadIdentity();
    glTranslatef(static_cast<float>(part.FrameWidth - 2 * part.X - width) / static_cast<float>(width),
                 static_cast<float>(part.FrameHeight - 2 * part.Y - height) / static_cast<float>(height), 0);
    glScalef(static_cast<float>(part.FrameWidth) / static_cast<float>(width),
             static_cast<float>(part.FrameHeight) / static_cast<float>(height), 1);
    glMultMatrixf(projection.Data());
  } else {
    glLoadMatrixf(projection.Data());
  }
  glMatrixMode(GL_MODELVIEW);
  const Matrix4 view = camera->ViewMatrix();
  glLoadMatrixf(view.Data());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kSceneAmbient.data());
  statistics_.Lights = SetUpLights(scene);

  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kFaceOffsetFactor, kFaceOffsetUnits);
  groups_.clear();
  translucent_.clear();
  scene.ForEachGroup([&](const scene::DummyCube& group, const Matrix4& world) { groups_.push_back({&group, world}); });
  for (std::uint32_t g = 0; g < groups_.size(); ++g) {
    const int drawn = DrawOpaque(groups_[g], g, view);
    statistics_.OpaquePolygons += drawn;
    if (drawn > 0) ++statistics_.Groups;
  }
  // The edge lines keep the faces' state, lighting and polygon offset (which moves only
  // polygons) included, and show their own colour alone as emission on a black material. To
  // Mesa's software rasterizer the same state means the same compiled triangle setup; lines
  // drawn unlit would make it compile a second one, a tenth of the time a picture takes.
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kBlack.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kBlack.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kBlack.data());
  glColorMaterial(GL_FRONT_AND_BACK, GL_EMISSION);
  glEnable(GL_COLOR_MATERIAL);
  glLineWidth(lineWidth_);
  const Matrix4 viewToClip = view * projection;
  for (const GroupAt& at : groups_) {
    const LinesDrawn drawn = DrawLines(at, at.World * viewToClip);
    statistics_.EdgeLines += drawn.Edges;
    statistics_.OptionalLines += drawn.Optional;
  }
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_POLYGON_OFFSET_FILL);

  glEnable(GL_BLEND);
  if (coverageBlend_)
    coverageBlend_(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawTranslucent();
  statistics_.TranslucentPolygons = static_cast<int>(translucent_.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glFrontFace(GL_CCW);
  if (statistics_.Multisampled) glDisable(GL_MULTISAMPLE);
}

int SceneRenderer::SetUpLights(const scene::Scene& scene) {
  GLint maxLights = 8;
  glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
  // Two lights stay free for the key and fill lights.
  const int sceneLights = maxLights - kEyeLights;
  int used = 0;
  // The modelview matrix holds the view, so positions given in world coordinates end up in the
  // eye's, where OpenGL keeps them.
  ForEachObject(scene.Root(), [&](const scene::SceneObject& object) {
    const auto* light = dynamic_cast<const scene::LightSource*>(&object);
    if (!light || !light->Shining || used >= sceneLights) return;
    const GLenum id = static_cast<GLenum>(GL_LIGHT0 + used++);
    const Vec3 p = light->WorldPosition();
    const std::array<GLfloat, 4> position{p.X, p.Y, p.Z, 1.0f};
    glLightfv(id, GL_POSITION, position.data());
    glLightfv(id, GL_AMBIENT, Rgba(light->Ambient).data());
    scene::ColorRGBA diffuse = light->Diffuse;
    diffuse.Red *= kSceneLightShare;
    diffuse.Green *= kSceneLightShare;
    diffuse.Blue *= kSceneLightShare;
    glLightfv(id, GL_DIFFUSE, Rgba(diffuse).data());
    glLightfv(id, GL_SPECULAR, Rgba(light->Specular).data());
    glLightf(id, GL_CONSTANT_ATTENUATION, light->ConstAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light->LinearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light->QuadraticAttenuation);
    const float cutOff = light->SpotCutOff >= 90 ? 180.0f : std::max(light->SpotCutOff, 0.0f);
    glLightf(id, GL_SPOT_CUTOFF, cutOff);
    glEnable(id);
  });

  // The key and fill lights are given in eye coordinates, so they keep their places on screen as
  // the view turns.
  struct EyeLight {
    const std::array<GLfloat, 4>& Direction;
    const std::array<GLfloat, 4>& Diffuse;
    const std::array<GLfloat, 4>& Specular;
  };
  const EyeLight eyeLights[] = {{kKeyDirection, kKeyDiffuse, kKeySpecular}, {kFillDirection, kFillDiffuse, kBlack}};
  glPushMatrix();
  glLoadIdentity();
  for (const EyeLight& eyeLight : eyeLights) {
    const GLenum id = static_cast<GLenum>(GL_LIGHT0 + used++);
    glLightfv(id, GL_POSITION, eyeLight.Direction.data());
    glLightfv(id, GL_AMBIENT, kBlack.data());
    glLightfv(id, GL_DIFFUSE, eyeLight.Diffuse.data());
    glLightfv(id, GL_SPECULAR, eyeLight.Specular.data());
    glLightf(id, GL_CONSTANT_ATTENUATION, 1);
    glLightf(id, GL_LINEAR_ATTENUATION, 0);
    glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
    glLightf(id, GL_SPOT_CUTOFF, 180);
    glEnable(id);
  }
  glPopMatrix();
  used -= kEyeLights;
  for (int i = used + kEyeLights; i < maxLights; ++i) glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
  return used;
}

}  // namespace pawnsmith::gl
