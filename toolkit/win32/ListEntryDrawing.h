#pragma once
// How an owner-drawn list entry looks: the entry's picture at the left, in a square of the
// pictures' size (scaled down where the row is lower, as in the closed box's field), then the
// text. An entry whose picture is on its way shows an empty framed square there; one with no
// picture leaves the room blank, so that the texts of a list line up. A selected entry is drawn
// in the system's highlight colours, a disabled one in grey text. An entry with a value (a part
// list's file name) shows it whole at the right; the name takes the room left, cut short with
// an ellipsis where it runs out.
#include <optional>
#include <string_view>

#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/Thumbnail.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

struct EntryLook {
  std::string_view Text;
  std::string_view Value;  // empty: the text alone
  ui::PictureState State = ui::PictureState::None;
  const ui::Thumbnail* Picture = nullptr;  // when Ready
  int PictureWidth = 0;                    // 0: the list expects no pictures and keeps no room
  int PictureHeight = 0;
  std::optional<COLORREF> TextColor;       // nothing: the system's
  HFONT Font = nullptr;
};

// Draws the entry into the item's rectangle (WM_DRAWITEM), with its focus rectangle.
void DrawListEntry(const DRAWITEMSTRUCT& item, const EntryLook& look);

// The room the pictures take beside the text, margins included; 0 when none are expected.
int PictureRoom(int pictureWidth);

// A row high enough for the font's text and for a picture of that height with its margins.
int EntryHeight(HWND box, HFONT font, int pictureHeight);

}  // namespace pawnsmith::win32
