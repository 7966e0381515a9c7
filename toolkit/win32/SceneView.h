#pragma once
// The preview's OpenGL side: a WGL context on the viewer window's own device context (the window
// class has CS_OWNDC), double-buffered with a depth buffer of at least 16 bits, in which the
// scene renderer draws the viewer's scene through its camera on its background colour.
//
// Where OpenGL is not to be had (no pixel format, no context), the view is simply not available:
// the window then shows the background colour alone, and Problem() says why. Nothing throws.
//
// Drawing leaves whatever context the host had current on the thread current again afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/gl/SceneRenderer.h"
#include "toolkit/scene/SceneViewer.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

// What a view showed: one 0x00BBGGRR value per pixel, the top row first.
struct ViewPixels {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
};

class SceneView {
public:
  explicit SceneView(HWND window);
  ~SceneView();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  bool Available() const { return context_ != nullptr; }
  const std::string& Problem() const { return problem_; }
  // The OpenGL renderer's name (GL_RENDERER), empty when not available.
  const std::string& RendererName() const { return rendererName_; }

  // Draws the viewer's scene into the window and shows it; false when OpenGL is not available.
  bool Paint(const scene::SceneViewer& viewer);
  // Draws a frame, reads it back and shows it.
  std::optional<ViewPixels> Capture(const scene::SceneViewer& viewer);

private:
  class CurrentContext;
  void SetUp();
  // Renders a frame into the back buffer of the current context, at the window's size.
  void Draw(const scene::SceneViewer& viewer, int& width, int& height);

  HWND window_;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  std::string problem_;
  std::string rendererName_;
  gl::SceneRenderer renderer_;
};

}  // namespace pawnsmith::win32
