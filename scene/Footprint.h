#pragma once
// Where in a camera's frame a scene can show: the box of pixels its polygons and edge lines
// project into. Drawing just that box leaves the rest of the frame to the background, which
// saves the offscreen drawing most of its buffers when a figure fills a fraction of its picture.
#include "scene/Camera.h"
#include "scene/Scene.h"

namespace pawnsmith::scene {

// In pixels from the frame's bottom left corner, right and top exclusive.
struct PixelBox {
  int Left = 0, Bottom = 0, Right = 0, Top = 0;
  bool Empty() const { return Right <= Left || Top <= Bottom; }
  bool operator==(const PixelBox&) const = default;
};

// The box of a frame of that size that the scene's visible groups can cover, grown by `margin`
// pixels each way and clipped to the frame; empty when nothing is there. The whole frame when a
// point lies at or behind the eye, where a projection bounds nothing.
PixelBox Footprint(const Scene& scene, const Camera& camera, int frameWidth, int frameHeight,
                   int margin);

}  // namespace pawnsmith::scene
