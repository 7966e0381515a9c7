// The grid of a sheet, its pages and its labels' lines.
#include "app/render/SheetLayout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/CommandOptions.h"
#include "app/render/Picture.h"
#include "base/Errors.h"

namespace pawnsmith::app {

namespace {

constexpr int kPreferredLabelScale = 2;
constexpr int kLabelMargin = 4;       // pixels above and below a label
constexpr int kLabelLineGapDots = 2;  // between a label's lines, in dots of the font

// Rounds up, for a of 0 or more and b above 0: 7 over 3 gives 9 / 3 = 3, and 0 gives 0.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

int LineGap(int scale) { return kLabelLineGapDots * scale; }

// Cells of width x height with the labels that fit under them: at the larger scale where the
// longest label takes one line, else at the smaller in as many lines as it needs.
SheetLayout AtCells(int parts, int longestLabel, int width, int height) {
  SheetLayout layout;
  layout.Parts = parts;
  layout.CellWidth = width;
  layout.CellHeight = height;
  layout.LabelScale = LabelCharactersWithin(width, kPreferredLabelScale) >= longestLabel ? kPreferredLabelScale : 1;
  // At least one character a line, however narrow the cell: a length of 0 would divide by zero
  // below and keep LabelLines from advancing.
  layout.LineLength = std::max(1, LabelCharactersWithin(width, layout.LabelScale));
  const int lines = std::max(1, CeilDiv(longestLabel, layout.LineLength));
  // Gaps lie only between lines: two lines at scale 1 take 8 pixels of margin, two label heights
  // and one gap of 2.
  layout.LabelBand =
      2 * kLabelMargin + lines * LabelHeight(layout.LabelScale) + (lines - 1) * LineGap(layout.LabelScale);
  return layout;
}

// As near square as the parts allow within the bounds; parts must be at most their product.
SheetGrid FitGrid(int parts, int maxColumns, int maxRows) {
  // The smallest square that holds the parts: 10 parts give 4 columns and so 3 rows.
  int columns = 1;
  while (columns * columns < parts) ++columns;
  // Too many rows are traded for columns: with at most 2 rows, those 10 parts go to 5 columns.
  if (CeilDiv(parts, columns) > maxRows) columns = CeilDiv(parts, maxRows);
  // Capping the columns cannot push the rows past maxRows, because the parts are at most
  // maxColumns * maxRows.
  columns = std::min(columns, maxColumns);
  return {columns, CeilDiv(parts, columns)};
}

int MaxColumns(const SheetLayout& layout) { return kMaxPictureSide / layout.CellWidth; }
// 0 when a single row, label included, is taller than a picture may be; both layout functions test
// for that.
int MaxRows(const SheetLayout& layout) { return kMaxPictureSide / layout.RowHeight(); }

// The largest cells of the shape width x height, no side below kMinShrunkCellSide, that put
// all the parts in one picture; of equal ones, the grid with the fewest empty cells.
std::optional<SheetLayout> ShrunkToFit(int parts, int longestLabel, int width, int height) {
  std::optional<SheetLayout> best;
  // More columns than this would force cells narrower than the smallest allowed.
  for (int columns = 1; columns <= parts && columns <= kMaxPictureSide / kMinShrunkCellSide; ++columns) {
    const int rows = CeilDiv(parts, columns);
    // Tries widths from the largest down, never above the one asked for, so the first that fits is
    // the best for this column count.
    for (int cellWidth = std::min(width, kMaxPictureSide / columns); cellWidth >= kMinShrunkCellSide; --cellWidth) {
      // An equal width goes on, since it may still win by leaving fewer cells empty.
      if (best && cellWidth < best->CellWidth) break;
      // Keeps the shape asked for: at 200 x 240, a width of 100 gives a height of 120.
      const int cellHeight = static_cast<int>(std::lround(static_cast<double>(cellWidth) * height / width));
      if (cellHeight < kMinShrunkCellSide) break;
      // Laid out anew for each width, because a narrower cell may change the label's scale or
      // number of lines, so the row height does not simply shrink in proportion.
      SheetLayout candidate = AtCells(parts, longestLabel, cellWidth, cellHeight);
      if (static_cast<long long>(rows) * candidate.RowHeight() > kMaxPictureSide) continue;
      candidate.Grid = {columns, rows};
      // The width is at least the best one's here. With the parts fixed, fewer cells mean fewer
      // empty ones: for 10 parts, 5 x 2 beats 4 x 3.
      if (!best || cellWidth > best->CellWidth || columns * rows < best->Grid.Columns * best->Grid.Rows)
        best = candidate;
      break;
    }
  }
  return best;
}

}  // namespace

SheetLayout LayOutWholeSheet(int parts, int longestLabel, int width, int height) {
  SheetLayout layout = AtCells(parts, longestLabel, width, height);
  // The size asked for is kept whenever the whole sheet fits at it; only otherwise are the cells
  // shrunk.
  if (MaxRows(layout) >= 1 && parts <= MaxColumns(layout) * MaxRows(layout)) {
    layout.Grid = FitGrid(parts, MaxColumns(layout), MaxRows(layout));
    return layout;
  }
  if (auto shrunk = ShrunkToFit(parts, longestLabel, width, height)) return *shrunk;
  throw Error("A sheet of " + std::to_string(parts) + " parts does not fit in one picture of " +
              std::to_string(kMaxPictureSide) + " pixels a side, even in cells of " +
              std::to_string(kMinShrunkCellSide) + " pixels; --pages draws it in pages");
}

SheetLayout LayOutSheetPages(int parts, int longestLabel, int width, int height, std::optional<SheetGrid> grid) {
  // Pages never shrink the cells: what does not fit at this size is an error or goes to another
  // page.
  SheetLayout layout = AtCells(parts, longestLabel, width, height);
  const int maxColumns = MaxColumns(layout), maxRows = MaxRows(layout);
  if (maxRows < 1)
    throw UsageError("a cell of --size " + SizeText(width, height) + " with its label is " +
                     std::to_string(layout.RowHeight()) + " pixels high; a page is at most " +
                     std::to_string(kMaxPictureSide));
  if (grid) {
    if (grid->Columns > maxColumns || grid->Rows > maxRows)
      throw UsageError("--grid " + SizeText(grid->Columns, grid->Rows) + " at --size " + SizeText(width, height) +
                       " makes pages of " + SizeText(grid->Columns * width, grid->Rows * layout.RowHeight()) +
                       " pixels; a page is at most " + std::to_string(kMaxPictureSide) + " a side (at most " +
                       SizeText(maxColumns, maxRows) + " cells)");
    layout.Grid = *grid;
  } else {
    // Parts that fit on one page get a near-square grid; otherwise each page takes as many cells
    // as it can hold.
    layout.Grid = parts <= maxColumns * maxRows ? FitGrid(parts, maxColumns, maxRows) : SheetGrid{maxColumns, maxRows};
  }
  layout.Pages = CeilDiv(parts, layout.Grid.Columns * layout.Grid.Rows);
  return layout;
}

SheetPage PageOf(const SheetLayout& layout, int page) {
  const int perPage = layout.Grid.Columns * layout.Grid.Rows;
  SheetPage result;
  // Pages count from 1 and parts from 0. With 45 parts on a 5 x 4 grid, page 3 starts at part 40
  // and holds 5. A page past the last would give a negative count.
  result.First = (page - 1) * perPage;
  result.Count = std::min(perPage, layout.Parts - result.First);
  // A short last page keeps its columns, and so its width, but drops the empty rows: those 5 parts
  // take one row of 5.
  result.Grid = {layout.Grid.Columns, CeilDiv(result.Count, layout.Grid.Columns)};
  result.Width = result.Grid.Columns * layout.CellWidth;
  result.Height = result.Grid.Rows * layout.RowHeight();
  return result;
}

std::vector<std::string_view> LabelLines(std::string_view label, const SheetLayout& layout) {
  std::vector<std::string_view> lines;
  // Cuts at a fixed length, wherever that falls in the name: 12 characters at a length of 8 give
  // lines of 8 and 4. The lines are views into the label, which must outlive them; an empty label
  // gives none.
  for (std::size_t at = 0; at < label.size(); at += static_cast<std::size_t>(layout.LineLength))
    lines.push_back(label.substr(at, static_cast<std::size_t>(layout.LineLength)));
  return lines;
}

int LabelLineTop(const SheetLayout& layout, int line) {
  // Measured from the top of the cell, with the first line as 0, using the same margin and gap as
  // LabelBand.
  return layout.CellHeight + kLabelMargin + line * (LabelHeight(layout.LabelScale) + LineGap(layout.LabelScale));
}

std::string PagePath(const std::string& output, int page, int pages) {
  std::string number = std::to_string(page);
  // Zeros pad the number to the width of the page count, so names sort in page order: page 3 of 12
  // becomes "03". The page must not exceed pages, or the subtraction wraps around.
  number.insert(0, std::to_string(pages).size() - number.size(), '0');
  std::filesystem::path path(output);
  const std::string name = path.stem().string() + "-" + number + path.extension().string();
  // Only the file name changes, the folder stays: "out/sheet.png" becomes "out/sheet-03.png".
  return path.replace_filename(name).string();
}

}  // namespace pawnsmith::app
