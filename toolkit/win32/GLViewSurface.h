#pragma once
// An OpenGL view's drawing: the view draws its frame into a WGL context (GLView::DrawFrame), and
// the frame, read back, goes into the view's window through GDI.
//
// The drawing happens in a WGL context (double-buffered, a depth buffer of at least 16 bits) on a
// hidden top-level window of the view's own, not on the view's window: wine keeps OpenGL drawing
// in a child window apart from the window's GDI surface, and what reached the screen there was
// that surface, black. Drawn as plain pixels, the frame is what the screen shows, under wine as
// on Windows, and the view's window itself stays an ordinary GDI window.
//
// The edges are anti-aliased: the window's pixel format is multisampled where the driver offers one
// (ViewPixelFormat.h); where it does not, the frame is drawn twice as large each way in the hidden
// window (the view is told, GLFrame::LineScale) and each shown pixel is the mean of four.
//
// Where OpenGL is not to be had (no pixel format, no context), the view is simply not available:
// the window then shows the background colour alone, and Problem() says why. Nothing throws.
//
// Drawing leaves whatever context the host had current on the thread current again afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/ui/GLView.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

// What a view showed: one 0x00BBGGRR value per pixel, the top row first.
struct ViewPixels {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
};

// How many times larger each way a frame is drawn without multisampling.
inline constexpr int kSupersampling = 2;

class GLViewSurface {
public:
  explicit GLViewSurface(HWND window);
  ~GLViewSurface();
  GLViewSurface(const GLViewSurface&) = delete;
  GLViewSurface& operator=(const GLViewSurface&) = delete;

  bool Available() const { return context_ != nullptr; }
  const std::string& Problem() const { return problem_; }
  // Samples per pixel of the multisampled format, 0 without one; then the frame is drawn
  // Supersampling() times as large each way and scaled down.
  int Samples() const { return samples_; }
  int Supersampling() const { return supersampling_; }
  // The OpenGL renderer's name (GL_RENDERER), empty when not available.
  const std::string& RendererName() const { return rendererName_; }

  // Has the view draw a frame and shows it through paintDc (the window's device context of
  // WM_PAINT); false when OpenGL is not available.
  bool Paint(ui::GLView& view, HDC paintDc);
  // Has the view draw a frame, shows it in the window and returns it.
  std::optional<ViewPixels> Capture(ui::GLView& view);

private:
  class CurrentContext;
  void SetUp();
  // Makes the hidden window at least the view window's size (which it returns) times the
  // supersampling; it never shrinks, so that the drawable keeps up wherever windows resize.
  void FitSurface(int& width, int& height);
  // A frame drawn by the view and read back; nullopt when OpenGL is not available.
  std::optional<ViewPixels> Render(ui::GLView& view);
  // Puts a frame into a device context of the view's window.
  static void Show(const ViewPixels& frame, HDC dc);

  HWND window_;
  HWND surface_ = nullptr;  // the hidden window that holds the OpenGL context
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  std::string problem_;
  std::string rendererName_;
  int samples_ = 0;
  int supersampling_ = 1;
};

}  // namespace pawnsmith::win32
