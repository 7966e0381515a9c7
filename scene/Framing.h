#pragma once
// A camera that frames a scene: for the direction the camera looks along, where it must stand for
// every point of the visible groups (polygons and edge lines) to show within its frame, with a
// margin, as near as it can. The camera looks along the same direction wherever it stands; its
// target moves to the middle of what it frames, so that an orbit about the target turns round the
// scene's own middle.
//
//   FrameCamera(scene, camera, target, width, height, 0.05f);   // after a turn, a new part, ...
#include <optional>

#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/Scene.h"

namespace pawnsmith::scene {

struct Frame {
  Vec3 Target;      // world position of the middle of what is framed, on the line of sight
  float Distance;   // from the eye to the target
  float FarReach;   // from the eye beyond the farthest point
  // How much longer a lens fills the frame: above 1 only where the near plane keeps the eye
  // farther off than the fit asks (a tiny part).
  float LensFactor = 1;
};

// The frame for a camera looking along `look` with `up` (world, unit length or not) and the
// tangents of half its view across and up; `margin` is the share of each half of the view left
// free round the scene (0 to below 1). Nothing when the scene has no points.
std::optional<Frame> FitFrame(const Scene& scene, const Vec3& look, const Vec3& up, float halfAcross, float halfUp,
                              float margin);

// Moves target (the camera's parent, with no rotation) and the camera so that the camera, looking
// along its present direction, frames the scene in a picture of width x height pixels with its
// present focal length, lengthened where the near plane keeps it from coming near enough; sets
// its depth of view to reach past the farthest point. Returns false
// and leaves both where they were when there is nothing to frame.
bool FrameCamera(const Scene& scene, Camera& camera, DummyCube& target, int width, int height, float margin);

}  // namespace pawnsmith::scene
