/*
 * Measures and paints the rows of an owner-drawn list with plain GDI calls, keeping nothing
 * between calls. The measuring and the drawing share the margin constants, so a row of the
 * measured height has room for a picture at full height. Painting fills the background, then
 * places the picture or its frame, then the value, whose measured width limits the text drawn
 * after it. Text colour, background mode and font are put back before the focus rectangle.
 */
#include "toolkit/win32/ListEntryDrawing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/win32/TopDownBitmap.h"

namespace pawnsmith::win32 {

namespace {

constexpr int kMargin = 1;       // around a picture, each side
constexpr int kTextIndent = 2;   // between the picture's room (or the row's edge) and the text
constexpr int kTextPadding = 2;  // above and below the text of a row without pictures

void DrawPicture(HDC dc, const ui::Thumbnail& picture, const RECT& at) {
  BITMAPINFO info = TopDownBitmapInfo(picture.Width, picture.Height);
  // GDI's 32-bit pixels run blue, green, red; the pictures are opaque.
  std::vector<std::uint8_t> bgrx(picture.Rgba.size());
  // Testing i + 3 against the size skips an incomplete last pixel and, unlike size - 3, cannot
  // wrap round for an empty picture.
  for (std::size_t i = 0; i + 3 < bgrx.size(); i += 4) {
    bgrx[i] = picture.Rgba[i + 2];
    bgrx[i + 1] = picture.Rgba[i + 1];
    bgrx[i + 2] = picture.Rgba[i];
    bgrx[i + 3] = 0;
  }
  const int width = at.right - at.left, height = at.bottom - at.top;
  if (width != picture.Width || height != picture.Height) {
    // HALFTONE averages source pixels when shrinking; GDI wants the brush origin set again after
    // choosing it, or brushes may misalign.
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
  }
  StretchDIBits(dc, at.left, at.top, width, height, 0, 0, picture.Width, picture.Height, bgrx.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

int PictureRoom(int pictureWidth) { return pictureWidth > 0 ? pictureWidth + 2 * kMargin : 0; }

int EntryHeight(HWND box, HFONT font, int pictureHeight) {
  int text = 0;
  if (HDC dc = GetDC(box)) {
    // The metrics are those of the selected font, so it goes in first. A text height of 13 gives
    // 17, a picture of 32 gives 34, and the row becomes 34.
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics)) text = metrics.tmHeight + 2 * kTextPadding;
    SelectObject(dc, before);
    ReleaseDC(box, dc);
  }
  return std::max(text, pictureHeight > 0 ? pictureHeight + 2 * kMargin : 0);
}

void DrawListEntry(const DRAWITEMSTRUCT& item, const EntryLook& look) {
  HDC dc = item.hDC;
  const RECT& row = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  FillRect(dc, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

  int textLeft = row.left + kTextIndent;
  if (look.PictureWidth > 0) {
    // The square keeps the pictures' proportions within the row.
    const int rowHeight = row.bottom - row.top - 2 * kMargin;
    const int side = std::max(1, std::min(look.PictureHeight, rowHeight));
    // A 48 x 32 picture size in a row 20 high gets side 18 and width 48 * 18 / 32 = 27. The inner
    // max prevents a division by zero.
    const int width = std::max(1, look.PictureWidth * side / std::max(look.PictureHeight, 1));
    RECT square{row.left + kMargin, row.top + (row.bottom - row.top - side) / 2, 0, 0};
    square.right = square.left + width;
    square.bottom = square.top + side;
    if (look.State == ui::PictureState::Ready && look.Picture && look.Picture->Width > 0)
      DrawPicture(dc, *look.Picture, square);
    else if (look.State == ui::PictureState::Pending)
      FrameRect(dc, &square, GetSysColorBrush(COLOR_GRAYTEXT));
    textLeft = row.left + width + 2 * kMargin + kTextIndent;
  }

  COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
  // Disabled wins over selected, and the entry's own colour applies only when it is neither.
  if (disabled)
    color = GetSysColor(COLOR_GRAYTEXT);
  else if (selected)
    color = GetSysColor(COLOR_HIGHLIGHTTEXT);
  else if (look.TextColor)
    color = *look.TextColor;
  const COLORREF textBefore = SetTextColor(dc, color);
  const int modeBefore = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ fontBefore = look.Font ? SelectObject(dc, look.Font) : nullptr;
  RECT text{textLeft, row.top, row.right - kTextIndent, row.bottom};
  if (!look.Value.empty()) {
    SIZE value{};
    GetTextExtentPoint32A(dc, look.Value.data(), static_cast<int>(look.Value.size()), &value);
    RECT valueAt = text;
    valueAt.left = std::max<LONG>(text.left, text.right - value.cx);
    DrawTextA(dc, look.Value.data(), static_cast<int>(look.Value.size()), &valueAt,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT);
    // The max keeps the text's rectangle from turning inside out when the value fills the row.
    text.right = std::max<LONG>(text.left, valueAt.left - ui::ComboBox::kValueGap);
  }
  DrawTextA(dc, look.Text.data(), static_cast<int>(look.Text.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
  if (fontBefore) SelectObject(dc, fontBefore);
  SetBkMode(dc, modeBefore);
  SetTextColor(dc, textBefore);
  // DrawFocusRect inverts pixels, so a second call on the same row would erase it.
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &row);
}

}  // namespace pawnsmith::win32
