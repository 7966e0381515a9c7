#pragma once
// The figure as a scene, for pictures without the dialog: each slot's part flattened into
// polygons and edge lines in one object placed where the figure puts it and coloured as the
// slot is, under the preview's camera and light, the camera turned to the view asked for.
#include <string>
#include <vector>

#include "figure/DATMinifig.h"
#include "toolkit/scene/Camera.h"
#include "toolkit/scene/Scene.h"

namespace pawnsmith::app {

// Degrees: a yaw turns the camera round the figure towards its left side (LDraw's +X), a pitch
// raises it above the figure. The preview's own view is about 10 degrees to the left.
struct ViewAngles {
  float Yaw = 0;
  float Pitch = 0;
};

inline constexpr float kMaxPitch = 89;

// The preview's target, camera and light; returns the camera, turned to the view and with the
// focal length at which a picture of width x height shows at least what the preview shows.
scene::Camera& AddFigureCamera(scene::Scene& scene, ViewAngles view, int width, int height);

// The view of the preview at its start.
ViewAngles PreviewView();

// One object per slot that holds a part; references that loop back are left out and named in
// loops (once each). A part the library lacks shows nothing; one that cannot be read throws
// its pawnsmith::Error.
void AddFigureParts(scene::Scene& scene, const TDATMinifig& figure, std::vector<std::string>& loops);

}  // namespace pawnsmith::app
