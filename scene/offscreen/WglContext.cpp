// The hidden window, its pixel format and its WGL context, and making it current for a while.
#include "scene/offscreen/WglContext.h"

#include "toolkit/win32/ViewPixelFormat.h"
#include "toolkit/win32/WindowClasses.h"

namespace pawnsmith::offscreen {

namespace {

std::string WithError(const std::string& what) { return what + " (error " + std::to_string(GetLastError()) + ")"; }

}  // namespace

WglContext::WglContext(HINSTANCE instance, int width, int height) : width_(width), height_(height) {
  SetUp(instance);
}

WglContext::~WglContext() {
  if (context_) {
    if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
  }
  if (window_) DestroyWindow(window_);
}

void WglContext::SetUp(HINSTANCE instance) {
  window_ = CreateWindowExA(WS_EX_TOOLWINDOW, win32::kPaintBoxWindowClass, "", WS_POPUP, 0, 0, width_, height_, nullptr, nullptr,
                            instance, nullptr);
  if (!window_) {
    problem_ = WithError("cannot create a window to draw in");
    return;
  }
  dc_ = GetDC(window_);  // the window's own (CS_OWNDC): it lives as long as the window
  if (!dc_) {
    problem_ = "the drawing window has no device context";
    return;
  }
  // The pictures are drawn larger and averaged down, so samples would buy nothing here.
  const int format = win32::ChoosePlainPixelFormat(dc_, problem_);
  if (format == 0) return;
  PIXELFORMATDESCRIPTOR found{};
  DescribePixelFormat(dc_, format, sizeof found, &found);
  if (!SetPixelFormat(dc_, format, &found)) {
    problem_ = WithError("cannot set the OpenGL pixel format");
    return;
  }
  context_ = wglCreateContext(dc_);
  if (!context_) {
    problem_ = WithError("cannot create an OpenGL context");
    return;
  }
  bool made = false;
  {
    const Current current(*this);
    made = current.Made();
  }
  if (!made) {
    problem_ = WithError("cannot make the OpenGL context current");
    wglDeleteContext(context_);
    context_ = nullptr;
  }
}

WglContext::Current::Current(const WglContext& gl) : previousDc_(wglGetCurrentDC()), previous_(wglGetCurrentContext()) {
  made_ = gl.context_ && wglMakeCurrent(gl.dc_, gl.context_) != FALSE;
}

WglContext::Current::~Current() {
  if (previous_)
    wglMakeCurrent(previousDc_, previous_);
  else
    wglMakeCurrent(nullptr, nullptr);
}

}  // namespace pawnsmith::offscreen
