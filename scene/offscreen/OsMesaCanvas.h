#pragma once
// An offscreen OpenGL canvas over OSMesa (Mesa's software GL): a context with its buffer for
// one picture size, for the thread that made it, and no display. Making one costs about as much
// as drawing a figure (Mesa sets up its renderer and clears its buffers), so pawnsmith render
// makes it while the figure's parts are still being read, and a sheet draws all its cells on
// one. Without multisampling there it draws twice as large each way and averages down.
#include <memory>

#include "scene/Camera.h"
#include "scene/Footprint.h"
#include "scene/Scene.h"
#include "scene/offscreen/Picture.h"
#include "toolkit/ui/Color.h"

namespace pawnsmith::offscreen {

class OsMesaCanvas {
public:
  // Throws pawnsmith::Error when no such context or buffer can be made.
  OsMesaCanvas(int width, int height);
  ~OsMesaCanvas();
  OsMesaCanvas(const OsMesaCanvas&) = delete;
  OsMesaCanvas& operator=(const OsMesaCanvas&) = delete;

  int Width() const;
  int Height() const;
  // The size of the pictures drawn from now on; the context stays.
  void SetSize(int width, int height);

  // How much of the frame is drawn: the box where the scene lies (the rest is the background it
  // would be cleared to), or, for comparison, all of it.
  enum class Framing { JustTheScene, WholeFrame };

  // Draws with the preview's renderer, on the thread that made the canvas.
  Picture Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background,
               Framing framing = Framing::JustTheScene);
  // The same, with the box where the scene lies found before (on any thread): SceneBox of the
  // scene, camera and this canvas's size, in picture pixels. A transparent picture has an alpha
  // channel, clear where the scene is not.
  Picture DrawIn(const scene::PixelBox& box, const scene::Scene& scene, const scene::Camera& camera,
                 ui::ColorRef background, bool transparent = false);
  static scene::PixelBox SceneBox(const scene::Scene& scene, const scene::Camera& camera, int width, int height);

private:
  struct Context;
  std::unique_ptr<Context> context_;
};

// One picture on a canvas of its own. Throws pawnsmith::Error when no offscreen context can be
// made.
Picture RenderOffscreen(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background,
                        int width, int height);

}  // namespace pawnsmith::offscreen
