#pragma once
// Pictures of a scene for the list entries, drawn by the preview's renderer in an offscreen WGL
// context of their own (OffscreenGL.h), twice as large each way and scaled down so that the
// outlines are smooth (a plain WGL pixel format has no multisampling), and PNG through GDI+.
// The context is made at the first drawing, on the user-interface thread; without OpenGL, or
// while it is turned off, Draw throws an Error that says why.
#include <memory>

#include "toolkit/gl/SceneRenderer.h"
#include "toolkit/scene/PictureRenderer.h"
#include "toolkit/win32/GdiplusPng.h"
#include "toolkit/win32/OffscreenGL.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

class Win32PictureRenderer : public scene::PictureRenderer {
public:
  // Windows are made with the instance whose window classes are registered.
  explicit Win32PictureRenderer(HINSTANCE instance);
  ~Win32PictureRenderer() override;

  ui::Thumbnail Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background, int width,
                     int height) override;
  std::string EncodePng(const ui::Thumbnail& picture) override;
  std::optional<ui::Thumbnail> DecodePng(std::string_view bytes) override;

  void SetOpenGLAllowed(bool allowed) { openGLAllowed_ = allowed; }

private:
  HINSTANCE instance_;
  bool openGLAllowed_ = true;
  std::unique_ptr<OffscreenGL> gl_;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
  std::unique_ptr<GdiplusPng> png_;
  gl::SceneRenderer renderer_;
};

}  // namespace pawnsmith::win32
