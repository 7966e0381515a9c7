#pragma once
// The list pictures' canvas on Windows: pictures of a scene drawn by the preview's renderer in
// an offscreen WGL context of their own (WglContext.h), twice as large each way and scaled down
// so that the outlines are smooth (a plain WGL pixel format has no multisampling), and PNG
// through GDI+. The context is made at the first drawing, on the user-interface thread; without
// OpenGL, or while the application has it turned off, Draw throws an Error that says why.
#include <memory>

#include "scene/gl/SceneRenderer.h"
#include "scene/offscreen/PictureRenderer.h"
#include "scene/offscreen/WglContext.h"
#include "toolkit/win32/GdiplusPng.h"
#include "toolkit/win32/Win32Application.h"

namespace pawnsmith::offscreen {

class WglCanvas : public PictureRenderer {
public:
  // Windows are made with the application's module, whose window classes it registered.
  explicit WglCanvas(const win32::Win32Application& application);
  ~WglCanvas() override;

  ui::Thumbnail Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background, int width,
                     int height) override;
  std::string EncodePng(const ui::Thumbnail& picture) override;
  std::optional<ui::Thumbnail> DecodePng(std::string_view bytes) override;

private:
  const win32::Win32Application& application_;
  std::unique_ptr<WglContext> gl_;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
  std::unique_ptr<win32::GdiplusPng> png_;
  gl::SceneRenderer renderer_;
};

}  // namespace pawnsmith::offscreen
