#include "preview/FigureScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "preview/ColorMaterials.h"
#include "preview/PreviewMeshScene.h"
#include "figure/SlotTable.h"
#include "ldraw/PreviewFlattening.h"
#include "toolkit/scene/DummyCube.h"
#include "toolkit/scene/LightSource.h"

namespace pawnsmith::app {

namespace {

// The preview's camera: its target, its place relative to the target, its reach and lens.
constexpr scene::Vec3 kTarget{0, -25, 0};
constexpr scene::Vec3 kPreviewCamera{50, 0, -280};
constexpr float kDepthOfView = 400;
constexpr float kPreviewFocalLength = 50;
constexpr float kHalfFrame = 12;  // millimetres: half the short side of a 35 mm frame
constexpr int kPreviewWidth = 177, kPreviewHeight = 249;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

// The LDraw matrix transposed into the scene's row-vector form, the position as the fourth row.
scene::Matrix4 PlacementOf(const TDATSubPart& part) {
  scene::Matrix4 m;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m(row, column) = static_cast<float>(part.Matrix(column, row));
  m(3, 0) = static_cast<float>(part.X());
  m(3, 1) = static_cast<float>(part.Y());
  m(3, 2) = static_cast<float>(part.Z());
  m(3, 3) = 1;
  return m;
}

void AddPart(scene::DummyCube& object, const TDATSubPart& part, PartFileCache& files, std::vector<std::string>& loops) {
  PreviewMesh mesh;
  std::vector<std::string> selfReferences;
  FlattenForPreview(part.FullFileName(), std::string(), files, mesh, selfReferences);
  for (const std::string& loop : selfReferences)
    if (std::find(loops.begin(), loops.end(), loop) == loops.end()) loops.push_back(loop);
  AddPreviewMesh(mesh, object);
  object.Polygons().RecolorMainColor(ColorMaterialName(part.Color));
  object.SetLocalTransform(PlacementOf(part));
}

}  // namespace

ViewAngles PreviewView() { return {Degrees(std::atan2(kPreviewCamera.X, -kPreviewCamera.Z)), 0}; }

scene::Camera& AddFigureCamera(scene::Scene& scene, ViewAngles view, int width, int height) {
  auto& target = scene.Root().AddChild<scene::DummyCube>("Target");
  target.SetPosition(kTarget);
  auto& camera = target.AddChild<scene::Camera>("GLCamera1");
  const float distance = scene::Length(kPreviewCamera);
  const float yaw = Radians(view.Yaw), pitch = Radians(std::clamp(view.Pitch, -kMaxPitch, kMaxPitch));
  // LDraw's -Y is up: a camera above the figure has a negative Y.
  camera.SetPosition({distance * std::cos(pitch) * std::sin(yaw), -distance * std::sin(pitch),
                      -distance * std::cos(pitch) * std::cos(yaw)});
  camera.SetDirection({0, 0, 1});
  camera.SetUp({0, -1, 0});
  camera.SetTargetObject(&target);
  camera.SetDepthOfView(kDepthOfView);

  // The tangents of half the preview's view across and up; the picture's short side gets the
  // lens that keeps both at least as wide.
  const float across = kHalfFrame / kPreviewFocalLength;
  const float up = across * kPreviewHeight / kPreviewWidth;
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  const float shortSide = w <= h ? std::max(across, up * w / h) : std::max(up, across * h / w);
  camera.SetFocalLength(kHalfFrame / shortSide);
  auto& light = camera.AddChild<scene::LightSource>("GLLightSource1");
  light.ConstAttenuation = 1;
  light.SpotCutOff = 180;
  return camera;
}

void AddFigureParts(scene::Scene& scene, const TDATMinifig& figure, std::vector<std::string>& loops) {
  PartFileCache files;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const TDATSubPart& part = figure.Slot(slot);
    if (!SlotHoldsPart(part)) continue;
    AddPart(scene.Root().AddChild<scene::DummyCube>("Slot" + std::to_string(slot)), part, files, loops);
  }
}

}  // namespace pawnsmith::app
