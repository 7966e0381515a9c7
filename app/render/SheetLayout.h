#pragma once
// How a sheet of parts is laid out: a grid of cells, each a part's picture with its label under
// it, on one picture or on pages, no picture over kMaxPictureSide a side. The labels of a sheet
// share one size and as many lines as its longest label needs in a cell's width.
//
//   whole:  LayOutWholeSheet(444, 12, 200, 240)        one picture, the cells shrunk to fit
//   pages:  LayOutSheetPages(444, 12, 200, 240, {})    cells at 200 x 240, as many a page as fit
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawnsmith::app {

struct SheetGrid {
  int Columns = 0;
  int Rows = 0;
};

struct SheetLayout {
  int Parts = 0;
  int CellWidth = 0, CellHeight = 0;  // each part's picture
  int LabelScale = 1;                 // pixels per dot of the label font
  int LineLength = 1;                 // characters on a line of a label
  int LabelBand = 0;                  // the height under each picture that holds its label
  SheetGrid Grid;                     // the cells of a full page
  int Pages = 1;

  int RowHeight() const { return CellHeight + LabelBand; }
};

// One page: which parts it shows (from First, in list order) and its grid; the last page has
// only the rows it fills.
struct SheetPage {
  int First = 0, Count = 0;
  SheetGrid Grid;
  int Width = 0, Height = 0;  // in pixels
};

// The smallest side a shrunk cell's picture takes: a part list's own pictures are that large.
inline constexpr int kMinShrunkCellSide = 32;

// The whole list in one picture. Cells of width x height when they all fit, the grid as near
// square as the picture allows; otherwise cells of the same shape shrunk to the largest that
// fit. Throws Error when cells of kMinShrunkCellSide would not fit either.
SheetLayout LayOutWholeSheet(int parts, int longestLabel, int width, int height);

// The list in pages of cells of width x height: a page of the grid, or (without one) of as many
// cells as fit, where one page takes the whole list as LayOutWholeSheet would. Throws
// UsageError when a page of the grid, or one cell with its label, exceeds kMaxPictureSide.
SheetLayout LayOutSheetPages(int parts, int longestLabel, int width, int height, std::optional<SheetGrid> grid);

// Page 1 to layout.Pages.
SheetPage PageOf(const SheetLayout& layout, int page);

// A label broken into the sheet's lines.
std::vector<std::string_view> LabelLines(std::string_view label, const SheetLayout& layout);
// Where a label's line starts below its cell's picture.
int LabelLineTop(const SheetLayout& layout, int line);

// The file of page `page` of `pages` when every page is written: FILE.png gives FILE-1.png,
// FILE-2.png, ..., the number with leading zeros to as many digits as the last one has.
std::string PagePath(const std::string& output, int page, int pages);

}  // namespace pawnsmith::app
