#pragma once
// The font a control shows: the system's default GUI font at the model's default size, otherwise
// the same face at the model's point size for the window's DPI. Owns the fonts it makes.
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

class ControlFont {
public:
  ControlFont() = default;
  ~ControlFont();
  ControlFont(const ControlFont&) = delete;
  ControlFont& operator=(const ControlFont&) = delete;

  // The font for points on window; valid until the next call or the object's end.
  HFONT For(int points, HWND window);

private:
  HFONT made_ = nullptr;
  int madePoints_ = 0;
  int madeDpi_ = 0;
};

// Pixels per logical inch of the window's screen, vertically.
int WindowDpi(HWND window);

}  // namespace pawnsmith::win32
