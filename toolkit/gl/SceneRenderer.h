#pragma once
// Draws the preview's scene with OpenGL 1.1 into the framebuffer of the context that is current,
// so that any backend can host it: a Qt widget, a WGL window, an offscreen buffer.
//
// What a frame does: clears to the background colour (0x00BBGGRR); projects through the camera
// (its focal length sets the field of view, its depth of view the far plane); lights with the
// scene's light sources at their world positions (a light that is a child of the camera sits at
// the eye) and two-sided fixed-function lighting, so that both faces of every polygon are lit and
// none is culled; draws the opaque polygons first and then the translucent ones blended over
// them with depth writes off, so that a translucent part never hides what lies behind it.
//
// Polygons name their material; the names are resolved against the material library once per
// frame, and each group's polygons are drawn in runs of one material. A name the library lacks
// gets the default material (light grey, as MaterialFace starts).
#include <cstdint>
#include <vector>

#include "toolkit/scene/Camera.h"
#include "toolkit/scene/Scene.h"
#include "toolkit/ui/Color.h"

namespace pawnsmith::gl {

// In device pixels.
struct Viewport {
  int Width = 0;
  int Height = 0;
};

// What the last frame drew, for tests and diagnostics.
struct FrameStatistics {
  int Groups = 0;               // groups with at least one polygon drawn
  int OpaquePolygons = 0;
  int TranslucentPolygons = 0;
  int Lights = 0;
};

class SceneRenderer {
public:
  // Without a camera only the background is drawn.
  void Render(const scene::Scene& scene, const scene::Camera* camera, ui::ColorRef background,
              Viewport viewport);

  const FrameStatistics& LastFrame() const { return statistics_; }

  // The material a polygon is drawn with, by its resolved library material (null: the default).
  static bool IsTranslucent(const scene::Material* material);

private:
  struct TranslucentGroup {
    const scene::DummyCube* Group;
    scene::Matrix4 World;
  };

  int SetUpLights(const scene::Scene& scene);
  // Draws the group's visible polygons of one kind; returns how many.
  int DrawGroup(const scene::DummyCube& group, const scene::Matrix4& world, bool translucent);

  std::vector<const scene::Material*> materials_;
  std::vector<std::uint32_t> order_;
  std::vector<float> triangles_;  // x y z, nx ny nz per vertex of one material run
  std::vector<TranslucentGroup> translucentGroups_;
  FrameStatistics statistics_;
};

}  // namespace pawnsmith::gl
