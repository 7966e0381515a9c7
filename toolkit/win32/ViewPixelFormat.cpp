// Choosing the preview's pixel format: the plain one by its descriptor, then, through a throwaway
// window and context, the multisampled one with the most samples that the extensions offer.
#include "toolkit/win32/ViewPixelFormat.h"

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "toolkit/win32/WindowClasses.h"

namespace pawnsmith::win32 {

namespace {

// The attribute names and values of WGL_ARB_pixel_format and WGL_ARB_multisample.
constexpr int kDrawToWindow = 0x2001, kSupportOpenGL = 0x2010, kDoubleBuffer = 0x2011, kPixelType = 0x2013,
              kTypeRgba = 0x202B, kColorBits = 0x2014, kDepthBits = 0x2022, kSampleBuffers = 0x2041,
              kSamples = 0x2042;
using ChoosePixelFormatArb = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);
using ExtensionsStringArb = const char*(WINAPI*)(HDC);

// Tried in turn: more samples smooth more, and any of them beats none.
constexpr int kSampleCounts[] = {8, 4, 2};
// These are wishes, since ChoosePixelFormat returns the nearest match; a shallower depth buffer is
// still accepted down to kLeastDepthBits.
constexpr BYTE kColorBitCount = 24, kDepthBitCount = 24;
constexpr BYTE kLeastDepthBits = 16;
// GL_MULTISAMPLE, an OpenGL 1.3 name the 1.1 header of Windows lacks.
constexpr GLenum kMultisample = 0x809D;

// The extension's name among the space-separated names of the list.
bool HasExtension(const char* list, const char* name) {
  // Only a whole name counts: looking for WGL_ARB_pixel_format in a list that holds
  // WGL_ARB_pixel_format_float finds '_' after the match and searches on from the next character.
  // A null list has no extensions.
  const std::size_t length = std::strlen(name);
  for (const char* at = list ? std::strstr(list, name) : nullptr; at; at = std::strstr(at + 1, name))
    if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
  return false;
}


// The throwaway window's context made current while it lives; the thread's previous one after.
class ProbeContext {
public:
  // Any step that fails leaves made_ false, and the destructor releases whatever was made before
  // it.
  ProbeContext(HINSTANCE instance, int plainFormat)
      : previousDc_(wglGetCurrentDC()), previous_(wglGetCurrentContext()) {
    window_ = CreateWindowExA(WS_EX_TOOLWINDOW, kPaintBoxWindowClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              instance, nullptr);
    if (!window_) return;
    dc_ = GetDC(window_);
    PIXELFORMATDESCRIPTOR descriptor{};
    // Windows lets a window's pixel format be set only once, so the trial uses this window and
    // leaves the caller's unset.
    if (!dc_ || !DescribePixelFormat(dc_, plainFormat, sizeof descriptor, &descriptor) ||
        !SetPixelFormat(dc_, plainFormat, &descriptor))
      return;
    context_ = wglCreateContext(dc_);
    made_ = context_ && wglMakeCurrent(dc_, context_);
  }
  // The context stops being current before it is deleted, and the window goes last because the
  // context was made on its device context. That device context needs no ReleaseDC, as the window
  // class has CS_OWNDC.
  ~ProbeContext() {
    if (made_) {
      if (previous_)
        wglMakeCurrent(previousDc_, previous_);
      else
        wglMakeCurrent(nullptr, nullptr);
    }
    if (context_) wglDeleteContext(context_);
    if (window_) DestroyWindow(window_);
  }
  ProbeContext(const ProbeContext&) = delete;
  ProbeContext& operator=(const ProbeContext&) = delete;
  bool Made() const { return made_; }
  HDC Dc() const { return dc_; }

private:
  HDC previousDc_;
  HGLRC previous_;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  bool made_ = false;
};

// The multisampled format for dc with the most samples, 0 when the driver offers none.
ViewPixelFormat MultisampledFormat(HDC dc, HINSTANCE instance, int plainFormat) {
  // The probe must outlive the calls through both pointers below, because they belong to its
  // context; it ends on return, which brings back the previous context.
  const ProbeContext probe(instance, plainFormat);
  if (!probe.Made()) return {};
  const auto extensions =
      reinterpret_cast<ExtensionsStringArb>(reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringARB")));
  const auto choose =
      reinterpret_cast<ChoosePixelFormatArb>(reinterpret_cast<void*>(wglGetProcAddress("wglChoosePixelFormatARB")));
  if (!extensions || !choose) return {};
  const char* names = extensions(probe.Dc());
  if (!HasExtension(names, "WGL_ARB_pixel_format") || !HasExtension(names, "WGL_ARB_multisample")) return {};
  // With a driver that stops at 4 samples, the request for 8 finds no format, the one for 4
  // succeeds and 2 is never tried.
  for (const int samples : kSampleCounts) {
    // Pairs of name and value, closed by a single 0. The bit depths and the sample count are
    // minimums, so Samples reports the number asked for.
    const int attributes[] = {kDrawToWindow, TRUE, kSupportOpenGL, TRUE,          kDoubleBuffer,  TRUE,
                              kPixelType,    kTypeRgba, kColorBits, kColorBitCount, kDepthBits, kDepthBitCount,
                              kSampleBuffers, 1,    kSamples,   samples,        0};
    int format = 0;
    UINT count = 0;
    // The call can succeed and still match nothing, hence the test of count.
    if (choose(dc, attributes, nullptr, 1, &format, &count) && count > 0 && format > 0) return {format, samples, {}};
  }
  return {};
}

}  // namespace

int ChoosePlainPixelFormat(HDC dc, std::string& problem) {
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = kColorBitCount;
  wanted.cDepthBits = kDepthBitCount;
  wanted.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(dc, &wanted);
  if (format == 0) {
    problem = "no pixel format for OpenGL (error " + std::to_string(GetLastError()) + ")";
    return 0;
  }
  PIXELFORMATDESCRIPTOR found{};
  // If the description fails, found stays zeroed and the flag test below refuses the format.
  DescribePixelFormat(dc, format, sizeof found, &found);
  if (!(found.dwFlags & PFD_SUPPORT_OPENGL) || found.cDepthBits < kLeastDepthBits) {
    problem = "the only pixel format offered has no OpenGL or too small a depth buffer";
    return 0;
  }
  return format;
}

// The plain format comes first because the probe window needs one to get a context at all. It is
// also the fallback, and if even that is missing its Problem goes back to the caller. The format
// is only chosen here, not set on dc.
ViewPixelFormat ChooseViewPixelFormat(HDC dc, HINSTANCE instance) {
  ViewPixelFormat plain;
  plain.Format = ChoosePlainPixelFormat(dc, plain.Problem);
  if (plain.Format == 0) return plain;
  const ViewPixelFormat multisampled = MultisampledFormat(dc, instance, plain.Format);
  return multisampled.Format ? multisampled : plain;
}

// Draws a white triangle on black and looks for grey. The viewport, clear colour, both matrices,
// lighting and depth test stay as set here, so later drawing must set its own.
bool MultisamplingShows() {
  glViewport(0, 0, kProbeSide, kProbeSide);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glEnable(kMultisample);
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  glVertex2f(-1, -1);
  glVertex2f(1, -1);
  // At 0.7 the edge ends 13.6 pixels up, (0.7 + 1) / 2 * 16, and so falls 0.85 of a pixel per
  // column, crossing pixels at many different offsets.
  glVertex2f(-1, 0.7f);
  glEnd();
  glDisable(kMultisample);
  glFinish();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kProbeSide) * kProbeSide * 4);
  glReadBuffer(GL_BACK);
  // Rows without padding, to match the buffer of 16 * 16 * 4 = 1024 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kProbeSide, kProbeSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Red alone is enough, since everything drawn is black, white or a blend of the two. Without
  // smoothing each pixel is exactly 0 or 255.
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    if (rgba[i] > 0 && rgba[i] < 255) return true;
  return false;
}

}  // namespace pawnsmith::win32
