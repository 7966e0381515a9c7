#pragma once
// Small pictures of a scene for the part lists, drawn offscreen by a canvas of the platform's
// (Qt's framebuffer, QtCanvas.h; WGL's hidden window, WglCanvas.h), and their PNG form for a
// cache on disk. One renderer is current per process (PictureRendererScope), made so by whoever
// sets up the user interface (the plug-in's set-up, the tests' fixtures); without one nothing
// gets a picture. Tests install a fake.
#include <optional>
#include <string>
#include <string_view>

#include "scene/Camera.h"
#include "scene/Scene.h"
#include "toolkit/ui/Color.h"
#include "toolkit/ui/Thumbnail.h"

namespace pawnsmith::offscreen {

class PictureRenderer {
public:
  PictureRenderer() = default;
  virtual ~PictureRenderer() = default;
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  // Throws pawnsmith::Error when it cannot draw (no offscreen context).
  virtual ui::Thumbnail Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background, int width,
                             int height) = 0;
  virtual std::string EncodePng(const ui::Thumbnail& picture) = 0;
  // Nothing when the bytes are not a PNG picture.
  virtual std::optional<ui::Thumbnail> DecodePng(std::string_view bytes) = 0;

  static PictureRenderer* Current();
};

// Makes a renderer current for its lifetime and restores the previous one afterwards.
class PictureRendererScope {
public:
  explicit PictureRendererScope(PictureRenderer& renderer);
  ~PictureRendererScope();
  PictureRendererScope(const PictureRendererScope&) = delete;
  PictureRendererScope& operator=(const PictureRendererScope&) = delete;

private:
  PictureRenderer* previous_;
};

}  // namespace pawnsmith::offscreen
