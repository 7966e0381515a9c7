#pragma once
// An offscreen OpenGL context (OSMesa, Mesa's software GL) with its buffer for one picture size,
// for the thread that made it. Making one costs about as much as drawing a figure (Mesa sets up
// its renderer and clears its buffers), so the render command makes it while the figure's parts
// are still being read, and a sheet draws all its cells on one.
#include <memory>

#include "app/render/Footprint.h"
#include "app/render/Picture.h"

namespace pawnsmith::app {

class OffscreenCanvas {
public:
  // Throws pawnsmith::Error when no such context or buffer can be made.
  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // How much of the frame is drawn: the box where the scene lies (the rest is the background it
  // would be cleared to), or, for comparison, all of it.
  enum class Framing { JustTheScene, WholeFrame };

  // Draws with the preview's renderer, on the thread that made the canvas.
  Picture Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background,
               Framing framing = Framing::JustTheScene);
  // The same, with the box where the scene lies found before (on any thread): SceneBox of the
  // scene, camera and this canvas's size, in picture pixels.
  Picture DrawIn(const PixelBox& box, const scene::Scene& scene, const scene::Camera& camera,
                 ui::ColorRef background);
  static PixelBox SceneBox(const scene::Scene& scene, const scene::Camera& camera, int width, int height);

private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace pawnsmith::app
