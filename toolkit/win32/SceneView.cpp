/*
 * Renders a viewer's scene with OpenGL in a hidden window, reads the frame back into memory and
 * copies it to the visible window with GDI. SetUp runs once from the constructor and leaves either
 * a context or a text saying what failed. Paint and Capture both go through Render, which makes
 * the context current, draws and reads the pixels, and then through Show. The visible window
 * itself is given no pixel format here.
 */
#include "toolkit/win32/SceneView.h"

#include <algorithm>

#include "toolkit/gl/OpenGL.h"
#include "toolkit/win32/WindowClasses.h"

namespace pawnsmith::win32 {

// Makes the view's context current for one drawing and gives the thread back the context it had:
// a host that draws with OpenGL itself keeps its own.
class SceneView::CurrentContext {
public:
  // The old context and its DC are read in the initialisers, before wglMakeCurrent replaces them.
  CurrentContext(HDC dc, HGLRC context) : previousDc_(wglGetCurrentDC()), previous_(wglGetCurrentContext()) {
    made_ = wglMakeCurrent(dc, context) != FALSE;
  }
  // Runs even when Made() is false; a thread that had no context is left with none.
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

SceneView::SceneView(HWND window) : window_(window) { SetUp(); }

// The context is deleted before the window whose device context it draws on. It is deselected only
// if it is the current one, so a host's context stays as it is.
SceneView::~SceneView() {
  if (context_) {
    if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
  }
  if (surface_) DestroyWindow(surface_);
}

// Each step that fails writes problem_ and returns. context_ is set last, so Available() is true
// only when every step has succeeded.
void SceneView::SetUp() {
  // A hidden window of the same class (its own device context), never shown.
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window_, GWLP_HINSTANCE));
  RECT client{};
  GetClientRect(window_, &client);
  // No object is passed as the creation parameter, so the window procedure gives this window
  // default handling. The size is at least 1 by 1, even while the visible window is still empty.
  surface_ = CreateWindowExA(WS_EX_TOOLWINDOW, kPaintBoxWindowClass, "", WS_POPUP, 0, 0,
                             std::max<int>(client.right, 1), std::max<int>(client.bottom, 1), nullptr, nullptr,
                             instance, nullptr);
  if (!surface_) {
    problem_ = "cannot create the view's drawing window (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  dc_ = GetDC(surface_);  // the window's own: it lives as long as the window
  if (!dc_) {
    problem_ = "the view has no device context";
    return;
  }
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  wanted.cDepthBits = 24;
  wanted.iLayerType = PFD_MAIN_PLANE;
  // The result is the nearest format the device offers, not necessarily one that meets the
  // request, hence the check of what was found.
  const int format = ChoosePixelFormat(dc_, &wanted);
  if (format == 0) {
    problem_ = "no pixel format for OpenGL (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  PIXELFORMATDESCRIPTOR found{};
  DescribePixelFormat(dc_, format, sizeof found, &found);
  if (!(found.dwFlags & PFD_SUPPORT_OPENGL) || found.cDepthBits < 16) {
    problem_ = "the only pixel format offered has no OpenGL or too small a depth buffer";
    return;
  }
  // Windows lets a window's pixel format be set only once; this one belongs to the hidden window.
  if (!SetPixelFormat(dc_, format, &found)) {
    problem_ = "cannot set the OpenGL pixel format (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  HGLRC context = wglCreateContext(dc_);
  if (!context) {
    problem_ = "cannot create an OpenGL context (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  {
    // The inner block ends before the context may be deleted below, so the thread has its former
    // context back by then.
    CurrentContext current(dc_, context);
    if (!current.Made()) {
      problem_ = "cannot make the OpenGL context current (error " + std::to_string(GetLastError()) + ")";
    } else if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
      rendererName_ = name;
    }
  }
  // Only a failed wglMakeCurrent gets here with a problem set; a missing renderer name just leaves
  // rendererName_ empty.
  if (!problem_.empty()) {
    wglDeleteContext(context);
    return;
  }
  context_ = context;
}

// Needs the context to be current. Passes back the size it drew at, which the caller uses to read
// the pixels.
void SceneView::Draw(const scene::SceneViewer& viewer, int& width, int& height) {
  RECT client{};
  GetClientRect(window_, &client);
  width = std::max<int>(client.right - client.left, 1);
  height = std::max<int>(client.bottom - client.top, 1);
  RECT surface{};
  GetClientRect(surface_, &surface);
  // The hidden window follows the visible one's size. It is a popup without a frame, so its window
  // size is its client size.
  if (surface.right != width || surface.bottom != height)
    SetWindowPos(surface_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const gl::Viewport viewport{width, height};
  // Without a camera an empty scene is rendered, which leaves the background colour alone.
  if (const scene::Camera* camera = viewer.GetCamera())
    renderer_.Render(camera->GetScene(), camera, viewer.BackgroundColor(), viewport);
  else
    renderer_.Render(scene::Scene(), nullptr, viewer.BackgroundColor(), viewport);
}

bool SceneView::Paint(const scene::SceneViewer& viewer, HDC paintDc) {
  const std::optional<ViewPixels> frame = Render(viewer);
  if (!frame) return false;
  Show(*frame, paintDc);
  return true;
}

// Unlike Paint it runs outside WM_PAINT, so it borrows the window's DC to show the frame it
// returns.
std::optional<ViewPixels> SceneView::Capture(const scene::SceneViewer& viewer) {
  std::optional<ViewPixels> frame = Render(viewer);
  if (!frame) return std::nullopt;
  HDC dc = GetDC(window_);
  Show(*frame, dc);
  ReleaseDC(window_, dc);
  return frame;
}

// Empty when there is no context or it cannot be made current. The former context returns on every
// way out.
std::optional<ViewPixels> SceneView::Render(const scene::SceneViewer& viewer) {
  if (!context_) return std::nullopt;
  CurrentContext current(dc_, context_);
  if (!current.Made()) return std::nullopt;
  ViewPixels view;
  Draw(viewer, view.Width, view.Height);
  glFinish();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(view.Width) * static_cast<std::size_t>(view.Height) * 4);
  // The frame is read from the back buffer, where it was drawn; the buffers are not swapped.
  glReadBuffer(GL_BACK);
  // Rows follow each other without padding, as the index calculation below expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, view.Width, view.Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  view.Pixels.resize(static_cast<std::size_t>(view.Width) * static_cast<std::size_t>(view.Height));
  // OpenGL's rows run bottom-up.
  for (int y = 0; y < view.Height; ++y)
    for (int x = 0; x < view.Width; ++x) {
      // In a frame 4 wide and 3 high, the top row (y = 0) comes from OpenGL's row 2, so its pixel
      // x = 1 starts at byte (2 * 4 + 1) * 4 = 36.
      const std::size_t from = (static_cast<std::size_t>(view.Height - 1 - y) * static_cast<std::size_t>(view.Width) +
                                static_cast<std::size_t>(x)) * 4;
      // Red goes in the low byte and alpha is dropped: bytes 11, 22, 33 (hex) become 0x00332211.
      view.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(view.Width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint32_t>(rgba[from]) | (static_cast<std::uint32_t>(rgba[from + 1]) << 8) |
          (static_cast<std::uint32_t>(rgba[from + 2]) << 16);
    }
  return view;
}

void SceneView::Show(const ViewPixels& frame, HDC dc) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = frame.Width;
  info.bmiHeader.biHeight = -frame.Height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // GDI's 32-bit pixels hold blue in the low byte: the other way round from ViewPixels.
  std::vector<std::uint32_t> bgrx(frame.Pixels.size());
  for (std::size_t i = 0; i < bgrx.size(); ++i) {
    const std::uint32_t p = frame.Pixels[i];
    // Swaps red and blue and keeps green: 0x00332211 becomes 0x00112233.
    bgrx[i] = ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  }
  // Copies pixel for pixel without scaling, from the top left corner of the DC.
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(frame.Width), static_cast<DWORD>(frame.Height), 0, 0, 0,
                    static_cast<UINT>(frame.Height), bgrx.data(), &info, DIB_RGB_COLORS);
}

}  // namespace pawnsmith::win32
