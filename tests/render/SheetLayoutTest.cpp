// The layout of a sheet, by what every layout must give: every picture within the largest side,
// every part in a cell once and in order, cells no larger than asked and of the shape asked,
// labels that fit their cells, pages that cover the list; and the files of the pages.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandOptions.h"
#include "app/render/Picture.h"
#include "app/render/SheetLayout.h"
#include "base/Errors.h"

namespace pawnsmith::test {
namespace {

using app::kMaxPictureSide;
using app::SheetGrid;
using app::SheetLayout;

struct Cells {
  int Parts, LongestLabel, Width, Height;
};

// Lists as long as the shipped ones and longer, at the default size, small and large cells, and
// cells of odd shapes.
constexpr Cells kCases[] = {
    {1, 5, 200, 240},    {2, 12, 200, 240},   {95, 8, 200, 240},   {300, 8, 200, 240},  {444, 8, 200, 240},
    {626, 12, 200, 240}, {651, 10, 200, 240}, {2000, 14, 200, 240}, {626, 12, 32, 40},  {626, 12, 40, 50},
    {96, 8, 800, 960},   {7, 8, 4096, 4096},  {30, 8, 4096, 100},  {30, 8, 100, 4096}, {500, 20, 1, 1},
    {3, 40, 60, 60},
};

std::string Text(const Cells& c) {
  return std::to_string(c.Parts) + " parts, labels of " + std::to_string(c.LongestLabel) + ", " +
         std::to_string(c.Width) + "x" + std::to_string(c.Height);
}

// A page's picture and its labels, whatever the layout.
void ExpectPageFits(const SheetLayout& layout, const app::SheetPage& page) {
  EXPECT_LE(page.Width, kMaxPictureSide);
  EXPECT_LE(page.Height, kMaxPictureSide);
  EXPECT_GE(page.Grid.Columns * page.Grid.Rows, page.Count);
  EXPECT_LT((page.Grid.Rows - 1) * page.Grid.Columns, page.Count) << "an empty row";
  EXPECT_EQ(page.Width, page.Grid.Columns * layout.CellWidth);
  EXPECT_EQ(page.Height, page.Grid.Rows * (layout.CellHeight + layout.LabelBand));
}

void ExpectLabelsFit(const SheetLayout& layout, int longestLabel) {
  const std::string line(static_cast<std::size_t>(layout.LineLength), '0');
  if (layout.CellWidth >= app::LabelWidth("0", 1)) {
    EXPECT_LE(app::LabelWidth(line, layout.LabelScale), layout.CellWidth);
  }
  const std::string longest(static_cast<std::size_t>(longestLabel), '0');
  const int lines = static_cast<int>(app::LabelLines(longest, layout).size());
  // The last line of the longest label ends inside the band.
  EXPECT_LE(app::LabelLineTop(layout, lines - 1) + app::LabelHeight(layout.LabelScale),
            layout.CellHeight + layout.LabelBand);
  EXPECT_GT(app::LabelLineTop(layout, 0), layout.CellHeight);
}

TEST(SheetLayoutTest, TheWholeListFitsOnePictureInCellsOfTheShapeAsked) {
  for (const Cells& c : kCases) {
    SCOPED_TRACE(Text(c));
    const SheetLayout layout = app::LayOutWholeSheet(c.Parts, c.LongestLabel, c.Width, c.Height);
    ASSERT_EQ(layout.Pages, 1);
    const app::SheetPage page = app::PageOf(layout, 1);
    EXPECT_EQ(page.First, 0);
    EXPECT_EQ(page.Count, c.Parts);
    ExpectPageFits(layout, page);
    ExpectLabelsFit(layout, c.LongestLabel);
    EXPECT_LE(layout.CellWidth, c.Width);
    EXPECT_LE(layout.CellHeight, c.Height);
    if (layout.CellWidth == c.Width) {
      EXPECT_EQ(layout.CellHeight, c.Height);
      continue;
    }
    // Shrunk: the same shape, to the pixel, and no smaller than a list picture.
    EXPECT_LE(std::abs(layout.CellHeight * c.Width - layout.CellWidth * c.Height), c.Width);
    EXPECT_GE(std::min(layout.CellWidth, layout.CellHeight), app::kMinShrunkCellSide);
    // As large as fits: a page of cells one pixel wider, laid out in any grid that holds the
    // list, exceeds the largest side.
    const int wider = layout.CellWidth + 1, higher = static_cast<int>(std::lround(1.0 * wider * c.Height / c.Width));
    for (int columns = 1; columns <= c.Parts; ++columns) {
      const SheetGrid grid{columns, (c.Parts + columns - 1) / columns};
      EXPECT_THROW(app::LayOutSheetPages(c.Parts, c.LongestLabel, wider, higher, grid), app::UsageError)
          << columns << " columns of " << wider << "x" << higher;
    }
  }
}

TEST(SheetLayoutTest, AListTooLongForOnePictureSaysToDrawItInPages) {
  try {
    app::LayOutWholeSheet(20000, 8, 200, 240);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("--pages draws it in pages"), std::string::npos) << error.what();
  }
}

// A layout, or nothing where the command line asks for pages larger than a picture.
std::optional<SheetLayout> PagesOrNothing(const Cells& c, std::optional<SheetGrid> grid) {
  try {
    return app::LayOutSheetPages(c.Parts, c.LongestLabel, c.Width, c.Height, grid);
  } catch (const app::UsageError&) {
    return std::nullopt;
  }
}

TEST(SheetLayoutTest, PagesCoverTheListOnceInOrderInCellsAtTheirSize) {
  const std::optional<SheetGrid> grids[] = {std::nullopt, SheetGrid{5, 4}, SheetGrid{1, 1}, SheetGrid{7, 1}};
  for (const Cells& c : kCases) {
    // Without a grid only a cell too high for a page, with a line of label, is refused.
    const std::optional<SheetLayout> free = PagesOrNothing(c, std::nullopt);
    if (!free) {
      EXPECT_GT(c.Height + app::LabelHeight(1), kMaxPictureSide) << Text(c);
    }
    if (c.Height <= kMaxPictureSide / 2) {
      EXPECT_TRUE(free) << Text(c);
    }
    for (const std::optional<SheetGrid>& grid : grids) {
      SCOPED_TRACE(Text(c) + (grid ? ", grid " + std::to_string(grid->Columns) + "x" + std::to_string(grid->Rows) : ""));
      const std::optional<SheetLayout> paged = PagesOrNothing(c, grid);
      const bool tooLarge = !free || (grid && (grid->Columns * c.Width > kMaxPictureSide ||
                                               grid->Rows * free->RowHeight() > kMaxPictureSide));
      ASSERT_EQ(!paged, tooLarge);
      if (!paged) continue;
      const SheetLayout& layout = *paged;
      EXPECT_EQ(layout.CellWidth, c.Width);
      EXPECT_EQ(layout.CellHeight, c.Height);
      ExpectLabelsFit(layout, c.LongestLabel);
      int next = 0;
      for (int number = 1; number <= layout.Pages; ++number) {
        SCOPED_TRACE(number);
        const app::SheetPage page = app::PageOf(layout, number);
        EXPECT_EQ(page.First, next);
        EXPECT_GT(page.Count, 0);
        if (number < layout.Pages) {
          EXPECT_EQ(page.Count, layout.Grid.Columns * layout.Grid.Rows);
        }
        if (grid) {
          EXPECT_EQ(page.Grid.Columns, grid->Columns);
        }
        ExpectPageFits(layout, page);
        next += page.Count;
      }
      EXPECT_EQ(next, c.Parts);
      // Without a grid a list that fits one page is laid out as the whole list would be.
      if (!grid && layout.Pages == 1) {
        const SheetLayout whole = app::LayOutWholeSheet(c.Parts, c.LongestLabel, c.Width, c.Height);
        EXPECT_EQ(whole.Grid.Columns, layout.Grid.Columns);
        EXPECT_EQ(whole.Grid.Rows, layout.Grid.Rows);
      }
    }
  }
}

TEST(SheetLayoutTest, AGridTooLargeForAPageNamesWhatFits) {
  try {
    app::LayOutSheetPages(626, 8, 200, 240, SheetGrid{30, 4});
    FAIL() << "no error";
  } catch (const app::UsageError& error) {
    EXPECT_STREQ(error.what(), "--grid 30x4 at --size 200x240 makes pages of 6000x1048 pixels; a page is at most "
                               "4096 a side (at most 20x15 cells)");
  }
  EXPECT_THROW(app::LayOutSheetPages(5, 8, 100, 4096, std::nullopt), app::UsageError);
}

TEST(SheetLayoutTest, ALabelBreaksIntoTheSheetsLines) {
  SheetLayout layout;
  layout.LineLength = 5;
  const std::vector<std::string_view> lines = app::LabelLines("973pb1234c01", layout);
  EXPECT_EQ(lines, (std::vector<std::string_view>{"973pb", "1234c", "01"}));
  layout.LineLength = 12;
  EXPECT_EQ(app::LabelLines("973pb1234c01", layout), std::vector<std::string_view>{"973pb1234c01"});
}

TEST(SheetLayoutTest, EveryPageHasAFileOfItsOwnBesideTheOutput) {
  struct Case {
    const char* output;
    int page, pages;
    const char* file;
  };
  const Case cases[] = {
      {"torsos.png", 1, 3, "torsos-1.png"},
      {"torsos.png", 3, 12, "torsos-03.png"},
      {"torsos.png", 12, 12, "torsos-12.png"},
      {"review/torsos.PNG", 7, 100, "review/torsos-007.PNG"},
      {"a.b/torsos", 2, 2, "a.b/torsos-2"},
      {"torsos.sheet.png", 1, 1, "torsos.sheet-1.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::PagePath(c.output, c.page, c.pages), c.file) << c.output;
}

}  // namespace
}  // namespace pawnsmith::test
