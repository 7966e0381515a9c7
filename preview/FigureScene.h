#pragma once
// The figure as a scene, one for the dialog's preview, pawnsmith render and its sheets: the
// preview's target, camera and light, and one object per slot (named as the slot table names its
// preview object) that shows the slot's part where the figure places it, in the slot's colour.
//
// The camera frames the figure: for the view it looks from, it stands where the figure's polygons
// and lines, as posed, fill the picture but for a small margin, and it orbits the middle of what
// it frames. The dialog frames again whenever the figure, the view's size or the turn of the view
// changes, and zooms from there; a picture turns the camera to the view asked for first. The part
// lists' pictures share the camera's lens and light and frame each part alike (PartThumbnails.h).
#include <string>
#include <vector>

#include "figure/DATMinifig.h"
#include "ldraw/DATSubPart.h"
#include "preview/PartShelf.h"
#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"

namespace pawnsmith {

// The preview's size on the dialog at its first size, in pixels.
inline constexpr int kPreviewWidth = 177;
inline constexpr int kPreviewHeight = 249;
// Millimetres of a 35 mm frame whose short side (24 mm) spans the view's short side, and half
// that side.
inline constexpr float kPreviewFocalLength = 50;
// The share of each half of the picture left free round a framed figure or part.
inline constexpr float kFrameMargin = 0.05f;
// How far the dialog's wheel zooms, as a factor on the framed lens.
inline constexpr float kMinZoom = 0.25f;
inline constexpr float kMaxZoom = 8;
// LDraw's negative Y points up on screen.
inline constexpr scene::Vec3 kLDrawUp{0, -1, 0};

// Degrees: a yaw turns the camera round the figure towards its left side (LDraw's +X), a pitch
// raises it above the figure. The preview's own view is about 10 degrees to the left.
struct ViewAngles {
  float Yaw = 0;
  float Pitch = 0;
};

inline constexpr float kMaxPitch = 89;

// The view of the preview at its start.
ViewAngles PreviewView();

// The part's LDraw matrix and position in the scene's row-vector form: the matrix transposed, the
// position as the fourth row.
scene::Matrix4 ScenePlacement(const TDATSubPart& part);

// The preview's light on the camera: at the eye, shining in all directions.
scene::LightSource& AddPreviewLight(scene::Camera& camera, std::string name);

class FigureScene {
public:
  // Adds the target with the camera and its light, then the slots' objects, to the scene's root.
  explicit FigureScene(scene::Scene& scene);
  FigureScene(const FigureScene&) = delete;
  FigureScene& operator=(const FigureScene&) = delete;

  scene::Scene& Scene() const { return scene_; }
  scene::DummyCube& Target() const { return target_; }
  scene::Camera& Camera() const { return camera_; }
  scene::LightSource& Light() const { return light_; }
  scene::DummyCube& SlotObject(int slot) const { return *slots_.at(static_cast<std::size_t>(slot)); }

  // Moves the slot's object where the figure puts the part.
  void PlaceSlot(int slot, const TDATSubPart& part) const;
  // The camera turned round the figure to the view, and the figure framed for a picture of width x
  // height (after the parts are shown and placed).
  void FrameView(ViewAngles view, int width, int height) const;
  // The figure framed again as the camera looks now, for a view of width x height, at the zoom.
  void FrameFigure(int width, int height) const;
  // The lens's factor over the framed one (kMinZoom to kMaxZoom; 1 frames the figure exactly).
  float Zoom() const { return zoom_; }
  void SetZoom(float zoom);

private:
  scene::Scene& scene_;
  scene::DummyCube& target_;
  scene::Camera& camera_;
  scene::LightSource& light_;
  std::vector<scene::DummyCube*> slots_;
  float zoom_ = 1;
};

// Every slot of the figure that holds a part, loaded as the preview loads it, coloured and
// placed; a slot without one shows nothing. References that loop back are left out and named in
// loops (once each). A part the library lacks shows nothing; one that cannot be read throws its
// error. The parts come from the shelf, which keeps those a slot no longer shows.
void ShowFigureParts(const FigureScene& scene, const TDATMinifig& figure, PartShelf& shelf,
                     std::vector<std::string>& loops);
// The same, each part read afresh.
void ShowFigureParts(const FigureScene& scene, const TDATMinifig& figure, std::vector<std::string>& loops);

}  // namespace pawnsmith
