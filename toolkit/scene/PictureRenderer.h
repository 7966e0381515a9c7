#pragma once
// Small pictures of a scene, drawn offscreen by whichever backend can (the Qt one through an
// OpenGL framebuffer of its own), and their PNG form for a cache on disk. One renderer is current
// per process (PictureRendererScope); without one nothing gets a picture. Tests install a fake.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/scene/Camera.h"
#include "toolkit/scene/Scene.h"
#include "toolkit/ui/Color.h"
#include "toolkit/ui/Thumbnail.h"

namespace pawnsmith::scene {

class PictureRenderer {
public:
  PictureRenderer() = default;
  virtual ~PictureRenderer() = default;
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  // Throws pawnsmith::Error when it cannot draw (no offscreen context).
  virtual ui::Thumbnail Draw(const Scene& scene, const Camera& camera, ui::ColorRef background, int width,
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

}  // namespace pawnsmith::scene
