// The figure's scene: where the camera and light stand, how a slot's part is placed, and the
// camera framing the figure.
#include "preview/FigureScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "figure/SlotTable.h"
#include "ldraw/PartFileCache.h"
#include "preview/ColorMaterials.h"
#include "preview/PartPreview.h"
#include "scene/Framing.h"

namespace pawnsmith {

namespace {

// The preview's camera: its target, its place relative to the target and its reach.
constexpr scene::Vec3 kTarget{0, -25, 0};
constexpr scene::Vec3 kPreviewCamera{50, 0, -280};
constexpr scene::Vec3 kLookingAlong{0, 0, 1};
constexpr float kDepthOfView = 400;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

}  // namespace

ViewAngles PreviewView() { return {Degrees(std::atan2(kPreviewCamera.X, -kPreviewCamera.Z)), 0}; }

scene::Matrix4 ScenePlacement(const TDATSubPart& part) {
  scene::Matrix4 m;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m(row, column) = static_cast<float>(part.Matrix(column, row));
  m(3, 0) = static_cast<float>(part.X());
  m(3, 1) = static_cast<float>(part.Y());
  m(3, 2) = static_cast<float>(part.Z());
  m(3, 3) = 1;
  return m;
}

scene::LightSource& AddPreviewLight(scene::Camera& camera, std::string name) {
  auto& light = camera.AddChild<scene::LightSource>(std::move(name));
  light.ConstAttenuation = 1;
  light.SpotCutOff = 180;
  // It casts no highlight: on a face turned to the viewer one would wash the colour out. The
  // renderer's key light, off the axis of view, casts them.
  light.Specular = {0, 0, 0, 1};
  return light;
}

FigureScene::FigureScene(scene::Scene& scene)
    : scene_(scene),
      target_(scene.Root().AddChild<scene::DummyCube>("Target")),
      camera_(target_.AddChild<scene::Camera>("GLCamera1")),
      light_(AddPreviewLight(camera_, "GLLightSource1")) {
  target_.SetPosition(kTarget);
  camera_.SetPosition(kPreviewCamera);
  camera_.SetDirection(kLookingAlong);
  camera_.SetUp(kLDrawUp);
  camera_.SetTargetObject(&target_);
  camera_.SetDepthOfView(kDepthOfView);
  camera_.SetFocalLength(kPreviewFocalLength);
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    slots_.push_back(&scene.Root().AddChild<scene::DummyCube>(std::string(Facts(slot).Preview)));
}

void FigureScene::PlaceSlot(int slot, const TDATSubPart& part) const { SlotObject(slot).SetLocalTransform(ScenePlacement(part)); }

void FigureScene::FrameView(ViewAngles view, int width, int height) const {
  const float distance = scene::Length(kPreviewCamera);
  const float yaw = Radians(view.Yaw), pitch = Radians(std::clamp(view.Pitch, -kMaxPitch, kMaxPitch));
  // LDraw's -Y is up: a camera above the figure has a negative Y.
  camera_.SetPosition({distance * std::cos(pitch) * std::sin(yaw), -distance * std::sin(pitch),
                       -distance * std::cos(pitch) * std::cos(yaw)});
  FrameFigure(width, height);
}

void FigureScene::FrameFigure(int width, int height) const {
  camera_.SetFocalLength(kPreviewFocalLength);
  scene::FrameCamera(scene_, camera_, target_, width, height, kFrameMargin);
  camera_.SetFocalLength(camera_.FocalLength() * zoom_);
}

void FigureScene::SetZoom(float zoom) { zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom); }

void ShowFigureParts(const FigureScene& scene, const TDATMinifig& figure, PartShelf& shelf,
                     std::vector<std::string>& loops) {
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const TDATSubPart& part = figure.Slot(slot);
    scene::DummyCube& object = scene.SlotObject(slot);
    if (!SlotHoldsPart(part)) {
      shelf.Empty(object);
      continue;
    }
    for (const std::string& loop : shelf.Show(object, part.FullFileName()))
      if (std::find(loops.begin(), loops.end(), loop) == loops.end()) loops.push_back(loop);
    object.Polygons().RecolorMainColor(ColorMaterialFor(scene.Scene().Materials(), part.Color));
    scene.PlaceSlot(slot, part);
  }
}

void ShowFigureParts(const FigureScene& scene, const TDATMinifig& figure, std::vector<std::string>& loops) {
  PartFileCache files;
  PartShelf shelf(scene.Scene(), files, 0);
  ShowFigureParts(scene, figure, shelf, loops);
}

}  // namespace pawnsmith
