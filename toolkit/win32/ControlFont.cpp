/*
 * Supplies fonts by point size, keeping one made font per object and remaking it when the size or
 * DPI differs. Non-positive sizes, the default size and failures all give the stock font.
 */
#include "toolkit/win32/ControlFont.h"

#include "toolkit/ui/Control.h"

namespace pawnsmith::win32 {

namespace {

HFONT DefaultGuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace

int WindowDpi(HWND window) {
  HDC dc = GetDC(window);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(window, dc);
  return dpi > 0 ? dpi : 96;
}

ControlFont::~ControlFont() {
  if (made_) DeleteObject(made_);
}

HFONT ControlFont::For(int points, HWND window) {
  if (points <= 0 || points == ui::Font{}.Size) return DefaultGuiFont();
  const int dpi = WindowDpi(window);
  if (made_ && madePoints_ == points && madeDpi_ == dpi) return made_;
  LOGFONTA face{};
  if (!GetObjectA(DefaultGuiFont(), sizeof face, &face)) return DefaultGuiFont();
  // A negative height asks for the character height, which is what a point size measures.
  face.lfHeight = -MulDiv(points, dpi, 72);
  // Zero lets Windows choose the width that suits the new height: 12 points at 96 DPI give -16.
  face.lfWidth = 0;
  HFONT font = CreateFontIndirectA(&face);
  if (!font) return DefaultGuiFont();
  // The old font goes only once its replacement exists, so a failed creation leaves the cache
  // intact.
  if (made_) DeleteObject(made_);
  made_ = font;
  madePoints_ = points;
  madeDpi_ = dpi;
  return made_;
}

}  // namespace pawnsmith::win32
