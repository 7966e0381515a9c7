#include "toolkit/win32/GLViewSurface.h"

#include <GL/gl.h>

#include <algorithm>

#include "toolkit/win32/ViewPixelFormat.h"
#include "toolkit/win32/TopDownBitmap.h"
#include "toolkit/win32/WindowClasses.h"

namespace pawnsmith::win32 {

// Makes the view's context current for one drawing and gives the thread back the context it had:
// a host that draws with OpenGL itself keeps its own.
class GLViewSurface::CurrentContext {
public:
  CurrentContext(HDC dc, HGLRC context) : previousDc_(wglGetCurrentDC()), previous_(wglGetCurrentContext()) {
    made_ = wglMakeCurrent(dc, context) != FALSE;
  }
  ~CurrentContext() {
    if (previous_)
      wglMakeCurrent(previousDc_, previous_);
    else
      wglMakeCurrent(nullptr, nullptr);
  }
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;
  bool Made() const { return made_; }

private:
  HDC previousDc_;
  HGLRC previous_;
  bool made_ = false;
};

GLViewSurface::GLViewSurface(HWND window) : window_(window) { SetUp(); }

GLViewSurface::~GLViewSurface() {
  if (context_) {
    if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
  }
  if (surface_) DestroyWindow(surface_);
}

void GLViewSurface::SetUp() {
  // A hidden window of the same class (its own device context), never shown.
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window_, GWLP_HINSTANCE));
  RECT client{};
  GetClientRect(window_, &client);
  // Made at once as large as a supersampled frame needs: wine gives a window that is never shown
  // a drawable of the size it had when its pixel format was set, and it does not grow with the
  // window. A frame drawn at the window's own size takes its lower left corner.
  surface_ = CreateWindowExA(WS_EX_TOOLWINDOW, kPaintBoxWindowClass, "", WS_POPUP, 0, 0,
                             std::max<int>(client.right, kProbeSide) * kSupersampling,
                             std::max<int>(client.bottom, kProbeSide) * kSupersampling, nullptr, nullptr, instance,
                             nullptr);
  if (!surface_) {
    problem_ = "cannot create the view's drawing window (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  dc_ = GetDC(surface_);  // the window's own: it lives as long as the window
  if (!dc_) {
    problem_ = "the view has no device context";
    return;
  }
  const ViewPixelFormat chosen = ChooseViewPixelFormat(dc_, instance);
  if (chosen.Format == 0) {
    problem_ = chosen.Problem;
    return;
  }
  PIXELFORMATDESCRIPTOR found{};
  DescribePixelFormat(dc_, chosen.Format, sizeof found, &found);
  if (!SetPixelFormat(dc_, chosen.Format, &found)) {
    problem_ = "cannot set the OpenGL pixel format (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  HGLRC context = wglCreateContext(dc_);
  if (!context) {
    problem_ = "cannot create an OpenGL context (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  {
    CurrentContext current(dc_, context);
    if (!current.Made()) {
      problem_ = "cannot make the OpenGL context current (error " + std::to_string(GetLastError()) + ")";
    } else {
      if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) rendererName_ = name;
      // What the context really does: a format may promise samples that its drawable lacks.
      if (chosen.Samples > 0) samples_ = MultisamplingShows() ? chosen.Samples : 0;
    }
  }
  supersampling_ = samples_ > 0 ? 1 : kSupersampling;
  if (!problem_.empty()) {
    wglDeleteContext(context);
    return;
  }
  context_ = context;
}

void GLViewSurface::FitSurface(int& width, int& height) {
  RECT client{};
  GetClientRect(window_, &client);
  width = std::max<int>(client.right - client.left, 1);
  height = std::max<int>(client.bottom - client.top, 1);
  RECT surface{};
  GetClientRect(surface_, &surface);
  const int drawnWidth = width * supersampling_, drawnHeight = height * supersampling_;
  if (surface.right < drawnWidth || surface.bottom < drawnHeight)
    SetWindowPos(surface_, nullptr, 0, 0, std::max<int>(surface.right, drawnWidth),
                 std::max<int>(surface.bottom, drawnHeight), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool GLViewSurface::Paint(ui::GLView& view, HDC paintDc) {
  const std::optional<ViewPixels> frame = Render(view);
  if (!frame) return false;
  Show(*frame, paintDc);
  return true;
}

std::optional<ViewPixels> GLViewSurface::Capture(ui::GLView& view) {
  std::optional<ViewPixels> frame = Render(view);
  if (!frame) return std::nullopt;
  HDC dc = GetDC(window_);
  Show(*frame, dc);
  ReleaseDC(window_, dc);
  return frame;
}

std::optional<ViewPixels> GLViewSurface::Render(ui::GLView& view) {
  if (!context_) return std::nullopt;
  ViewPixels shown;
  // Before the context is made current, which is when the drawable takes the window's new size.
  FitSurface(shown.Width, shown.Height);
  CurrentContext current(dc_, context_);
  if (!current.Made()) return std::nullopt;
  const int scale = supersampling_;
  view.DrawFrame({shown.Width * scale, shown.Height * scale, static_cast<float>(scale)});
  glFinish();
  const std::size_t drawnWidth = static_cast<std::size_t>(shown.Width) * static_cast<std::size_t>(scale);
  const std::size_t drawnHeight = static_cast<std::size_t>(shown.Height) * static_cast<std::size_t>(scale);
  std::vector<std::uint8_t> rgba(drawnWidth * drawnHeight * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(drawnWidth), static_cast<GLsizei>(drawnHeight), GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  shown.Pixels.resize(static_cast<std::size_t>(shown.Width) * static_cast<std::size_t>(shown.Height));
  // Each shown pixel is the mean of its scale x scale drawn ones; OpenGL's rows run bottom-up.
  const unsigned cells = static_cast<unsigned>(scale * scale);
  for (int y = 0; y < shown.Height; ++y)
    for (int x = 0; x < shown.Width; ++x) {
      unsigned sum[3] = {0, 0, 0};
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          const std::size_t row = drawnHeight - 1 - static_cast<std::size_t>(y * scale + dy);
          const std::size_t from = (row * drawnWidth + static_cast<std::size_t>(x * scale + dx)) * 4;
          for (int c = 0; c < 3; ++c) sum[c] += rgba[from + static_cast<std::size_t>(c)];
        }
      std::uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) pixel |= ((sum[c] + cells / 2) / cells) << (8 * c);
      shown.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.Width) + static_cast<std::size_t>(x)] = pixel;
    }
  return shown;
}

void GLViewSurface::Show(const ViewPixels& frame, HDC dc) {
  BITMAPINFO info = TopDownBitmapInfo(frame.Width, frame.Height);
  // GDI's 32-bit pixels hold blue in the low byte: the other way round from ViewPixels.
  std::vector<std::uint32_t> bgrx(frame.Pixels.size());
  for (std::size_t i = 0; i < bgrx.size(); ++i) {
    const std::uint32_t p = frame.Pixels[i];
    bgrx[i] = ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  }
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(frame.Width), static_cast<DWORD>(frame.Height), 0, 0, 0,
                    static_cast<UINT>(frame.Height), bgrx.data(), &info, DIB_RGB_COLORS);
}

}  // namespace pawnsmith::win32
