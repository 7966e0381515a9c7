#pragma once
// Draws the preview's scene with OpenGL 1.1 into the framebuffer of the context that is current,
// so that any backend can host it: a Qt widget, a WGL window, an offscreen buffer.
//
// What a frame does: clears to the background colour (0x00BBGGRR); projects through the camera
// (its focal length sets the field of view, its depth of view the far plane); lights with the
// scene's light sources at their world positions (a light that is a child of the camera sits at
// the eye, their diffuse light scaled down to leave room for the others), a key light from above
// left that casts the highlights of the materials' specular colours, a weak fill light from
// above and a raised ambient light, with two-sided lighting, so that
// both faces of every polygon are lit, none is culled and none goes black where it turns away
// from the main light. Polygons are shaded smoothly with their object's vertex normals
// (DummyCube::SmoothNormals). Then come the opaque polygons, pushed back a little in depth so
// that the edge lines drawn next on them stay visible; last the translucent polygons of all
// objects, sorted back to front and blended over everything with depth writes off, so that a
// translucent part never hides what lies behind it.
//
// Polygons name their material; the names are resolved against the material library once per
// frame, and each group's polygons are drawn in runs of one material. A name the library lacks
// gets the default material (light grey, as MaterialFace starts). Edge lines take their colour
// as EdgeStore.h says; so do the optional lines, of which each frame draws those that the view
// makes an outline (OptionalLines.h).
//
// Where the context has sample buffers the frame is multisampled; an offscreen caller without
// them draws larger and scales down, with SetLineWidth(scale) to keep the lines' weight.
#include <cstdint>
#include <optional>
#include <vector>

#include "scene/Camera.h"
#include "scene/Scene.h"
#include "toolkit/ui/Color.h"

namespace pawnsmith::gl {

// In device pixels.
struct Viewport {
  int Width = 0;
  int Height = 0;
};

// A part of the camera's frame, in device pixels from the frame's bottom left corner: the frame
// is projected as at its whole size, and the part of the viewport's size from (X, Y) on is drawn.
struct FramePart {
  int FrameWidth = 0;
  int FrameHeight = 0;
  int X = 0;
  int Y = 0;
};

// What the last frame drew, for tests and diagnostics.
struct FrameStatistics {
  int Groups = 0;               // groups with at least one polygon drawn
  int OpaquePolygons = 0;
  int TranslucentPolygons = 0;
  int EdgeLines = 0;
  int OptionalLines = 0;        // those the view showed, of all the scene holds
  int Lights = 0;               // the scene's own, without the key and fill lights
  bool Multisampled = false;
};

// glBlendFuncSeparate, which OpenGL 1.1 lacks; a caller whose context has it passes it in.
using BlendFuncSeparateProc = void (*)(std::uint32_t sourceColor, std::uint32_t destinationColor,
                                       std::uint32_t sourceAlpha, std::uint32_t destinationAlpha);

class SceneRenderer {
public:
  // Without a camera only the background is drawn.
  void Render(const scene::Scene& scene, const scene::Camera* camera, ui::ColorRef background,
              Viewport viewport);

  const FrameStatistics& LastFrame() const { return statistics_; }
  // In pixels; 1 unless the frame is drawn larger than it is shown.
  void SetLineWidth(float width) { lineWidth_ = width; }
  // Only that part of the frame, for a caller that draws just where the scene lies.
  void SetFramePart(const FramePart& part) { framePart_ = part; }
  // A frame with a clear background: cleared to clear black, its alpha then holds how much of
  // each pixel the scene covers, its colours multiplied by that (translucent polygons add their
  // alpha over what lies behind, through blend).
  void KeepCoverage(BlendFuncSeparateProc blend) { coverageBlend_ = blend; }

  // The material a polygon is drawn with, by its resolved library material (null: the default).
  static bool IsTranslucent(const scene::Material* material);

private:
  struct GroupAt {
    const scene::DummyCube* Group;
    scene::Matrix4 World;
  };
  struct TranslucentPolygon {
    float Depth;  // along the view, larger is nearer
    std::uint32_t Group;
    std::uint32_t Polygon;
  };

  int SetUpLights(const scene::Scene& scene);
  const scene::Material* MaterialAt(scene::MaterialIndex index) const;
  // Draws the group's visible opaque polygons and notes its translucent ones; returns how many
  // opaque ones it drew.
  int DrawOpaque(const GroupAt& at, std::uint32_t groupIndex, const scene::Matrix4& view);
  struct LinesDrawn {
    int Edges = 0;
    int Optional = 0;
  };
  // The group's edge lines and the optional lines the view shows; toClip takes the group's
  // coordinates to clip coordinates.
  LinesDrawn DrawLines(const GroupAt& at, const scene::Matrix4& toClip);
  scene::ColorRGBA LineColor(const scene::EdgeRecord& record, const scene::Material* mainMaterial) const;
  void EmitLine(const scene::EdgeStore& store, std::uint32_t line, const scene::Material* mainMaterial);
  void DrawTranslucent();
  void FlushTriangles();

  std::vector<const scene::Material*> materials_;
  std::vector<GroupAt> groups_;
  std::vector<std::uint32_t> order_;
  std::vector<float> triangles_;  // nx ny nz, x y z per vertex of one material run
  std::vector<float> lines_;      // r g b, x y z per end
  std::vector<std::uint32_t> shownOptional_;
  std::vector<TranslucentPolygon> translucent_;
  float lineWidth_ = 1;
  std::optional<FramePart> framePart_;
  BlendFuncSeparateProc coverageBlend_ = nullptr;
  FrameStatistics statistics_;
};

}  // namespace pawnsmith::gl
