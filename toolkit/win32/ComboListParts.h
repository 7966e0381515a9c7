#pragma once
// Pieces of a combo box's open list: the field that shows the filter typed into it, a child of
// the form laid over the closed box while a filter narrows the list; the width the open list
// needs for its longest entry and the rows the screen has room for; and its drawing held back
// while its rows change.
#include <string>
#include <vector>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

class FilterField {
public:
  FilterField() = default;
  ~FilterField();
  FilterField(const FilterField&) = delete;
  FilterField& operator=(const FilterField&) = delete;

  // Shows text over the box (made on first use, in the box's font), or hides the field for an
  // empty text.
  void Show(HWND box, int closedHeight, const std::string& text);
  HWND Handle() const { return window_; }

private:
  HWND window_ = nullptr;
};

// While it lives the open list draws nothing (a list that is not open is left alone); it draws
// itself whole afterwards.
class ListRedrawPaused {
public:
  explicit ListRedrawPaused(HWND list);
  ~ListRedrawPaused();
  ListRedrawPaused(const ListRedrawPaused&) = delete;
  ListRedrawPaused& operator=(const ListRedrawPaused&) = delete;

private:
  HWND list_;
};

// The width in pixels for the open list of box to show every entry whole in the box's font,
// with `besideText` pixels more per entry (its picture), never narrower than the box and never
// wider than the screen it is on.
int FittingDroppedWidth(HWND box, const std::vector<std::string>& entries, int besideText = 0);

// Sets the selection field's height so that the closed box is `wanted` pixels high. The box's
// frame around the field is not the same everywhere (wine reads the field back two pixels
// higher than it was set), so the setting is corrected by what the box then measures.
void FitClosedHeight(HWND box, int wanted);

// How many rows of rowHeight pixels (with `frame` pixels around them) the open list of box has
// room for below the closed box or above it, whichever has more room, from 1 to `most`.
int FittingListRows(HWND box, int closedHeight, int rowHeight, int frame, int most);

}  // namespace pawnsmith::win32
