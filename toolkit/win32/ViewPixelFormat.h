#pragma once
// The pixel format of an OpenGL view's drawing window. A multisampled one where the driver offers it:
// plain ChoosePixelFormat never returns one, so it is asked for through WGL_ARB_pixel_format with
// WGL_ARB_multisample, whose functions only a current context can give (wglGetProcAddress), the
// context of a throwaway window of its own. Without them, the plain double-buffered format with
// a depth buffer, and no samples: the view then anti-aliases by drawing larger (GLViewSurface.h).
#include <string>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

struct ViewPixelFormat {
  int Format = 0;   // 0: none; Problem says why
  int Samples = 0;  // per pixel; 0 when not multisampled
  std::string Problem;
};

// The plain double-buffered format with a depth buffer and no samples; 0 and why in problem when
// the device context offers none with OpenGL and a depth buffer deep enough.
int ChoosePlainPixelFormat(HDC dc, std::string& problem);

// For the device context of a window of class kPaintBoxWindowClass of `instance`. Leaves the
// thread's current context as it found it.
ViewPixelFormat ChooseViewPixelFormat(HDC dc, HINSTANCE instance);

// Whether multisampling smooths an edge in the current context, found by drawing one slanted
// edge into the corner of its back buffer (of at least kProbeSide pixels each way) and looking
// for colours between the two sides. A format can promise samples that its drawable then lacks:
// wine's, for a window never shown, under a software renderer.
inline constexpr int kProbeSide = 16;
bool MultisamplingShows();

}  // namespace pawnsmith::win32
