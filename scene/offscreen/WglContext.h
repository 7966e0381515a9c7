#pragma once
// An OpenGL context of its own for drawing that is read back rather than shown: a hidden
// top-level window (never shown; its own device context), a double-buffered RGBA pixel format
// with a depth buffer of at least 16 bits, and a WGL context on it. Frames go into the lower
// left corner of the back buffer and are read from there, as an OpenGL view's frames are, which
// keeps wine's OpenGL child-window quirks out of the way.
//
// The buffer has the size the window was made with: under wine, a hidden window's OpenGL buffer
// does not follow a later change of the window's size (what lies beyond it reads back black).
// A drawing larger than the buffer needs a new object.
//
// Nothing throws: where OpenGL is not to be had the context is not available and Problem() says
// why. MakeCurrent gives the thread back the context it had before when the scope ends.
#include <string>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::offscreen {

class WglContext {
public:
  WglContext(HINSTANCE instance, int width, int height);
  ~WglContext();
  WglContext(const WglContext&) = delete;
  WglContext& operator=(const WglContext&) = delete;

  bool Available() const { return context_ != nullptr; }
  const std::string& Problem() const { return problem_; }

  // Whether a drawing of that size fits in the buffer.
  bool Fits(int width, int height) const { return width <= width_ && height <= height_; }

  class Current {
  public:
    explicit Current(const WglContext& gl);
    ~Current();
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;
    bool Made() const { return made_; }

  private:
    HDC previousDc_;
    HGLRC previous_;
    bool made_ = false;
  };

private:
  void SetUp(HINSTANCE instance);

  int width_;
  int height_;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  std::string problem_;
};

}  // namespace pawnsmith::offscreen
