#pragma once
// The list pictures' canvas of the Qt desktop: pictures of a scene drawn by the preview's renderer
// into an offscreen OpenGL framebuffer of Qt's (a QOffscreenSurface with a context of its own,
// drawn larger and scaled down so that the outlines are smooth), and PNG through QImage. The
// context is made at the first drawing; it needs the QGuiApplication to exist.
#include <memory>

#include "scene/gl/SceneRenderer.h"
#include "scene/offscreen/PictureRenderer.h"

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace pawnsmith::offscreen {

class QtCanvas : public PictureRenderer {
public:
  QtCanvas();
  ~QtCanvas() override;

  ui::Thumbnail Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background, int width,
                     int height) override;
  std::string EncodePng(const ui::Thumbnail& picture) override;
  std::optional<ui::Thumbnail> DecodePng(std::string_view bytes) override;

private:
  void MakeCurrent();
  void FitFramebuffer(int width, int height);

  std::unique_ptr<QOffscreenSurface> surface_;
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
  gl::SceneRenderer renderer_;
};

}  // namespace pawnsmith::offscreen
