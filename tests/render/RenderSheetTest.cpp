// pawnsmith render --sheet over the shipped catalogue and the shared library: every slot with a
// part list drawn whole from the front and the side, the cells counted in the picture; pages that
// laid side by side are the whole sheet, in order; a list too large for its cells drawn whole in
// smaller ones; and the --page and --grid that a list cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/read/PartCatalogue.h"
#include "config/IniFile.h"
#include "figure/SlotTable.h"
#include "tests/render/RenderRun.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {
namespace {

// The labels are pure black on white, which no shaded part comes out as.
bool IsLabel(const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
bool IsFigure(const std::uint8_t* p) { return !IsLabel(p) && !(p[0] == 255 && p[1] == 255 && p[2] == 255); }

// How many parts the slot's list holds in the shipped catalogue: its box's entries with a file,
// or for the headgear accessory both families.
int ListLength(int slot) {
  const PartCatalogue catalogue = LoadPartLists(IniFile::FromText(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART)),
                                                SharedLDrawLibrary().string() + "\\");
  std::vector<std::string> entries;
  if (slot == SlotHatAccessory) {
    entries = catalogue.AccessoriesV;
    entries.insert(entries.end(), catalogue.AccessoriesF.begin(), catalogue.AccessoriesF.end());
  } else {
    entries = catalogue.BoxForSlot(slot)->Items;
  }
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const std::string& entry) {
    const auto file = PartEntryFileName(entry);
    return file && !file->empty();
  }));
}

// A sheet's grid as its picture shows it: the columns as wide as a cell, the rows as many as the
// parts need, each as high as the picture shares out.
struct Grid {
  int Columns = 0, Rows = 0, CellWidth = 0, RowHeight = 0;
};

Grid GridOf(const Png& png, int parts, int columns) {
  Grid grid{columns, (parts + columns - 1) / columns, png.Width / columns, 0};
  EXPECT_EQ(png.Width % columns, 0);
  EXPECT_EQ(png.Height % grid.Rows, 0);
  grid.RowHeight = png.Height / grid.Rows;
  return grid;
}

// The columns of cells, where each cell's figure is unknown in size: the runs of pixel columns
// that show a figure, the cells' margins between them.
int FigureColumns(const Png& png) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < png.Width; ++x) {
    bool figure = false;
    for (int y = 0; y < png.Height && !figure; ++y) figure = IsFigure(png.At(x, y));
    runs += figure && !inRun;
    inRun = figure;
  }
  return runs;
}

struct CellLook {
  bool Figure = false, Label = false;
  int FirstLineHeight = 0;  // rows of the label's first line
};

CellLook LookAt(const Png& png, const Grid& grid, int cell) {
  CellLook look;
  const int left = (cell % grid.Columns) * grid.CellWidth, top = (cell / grid.Columns) * grid.RowHeight;
  bool lineEnded = false;
  for (int y = top; y < top + grid.RowHeight; ++y) {
    bool label = false;
    for (int x = left; x < left + grid.CellWidth; ++x) {
      look.Figure = look.Figure || IsFigure(png.At(x, y));
      label = label || IsLabel(png.At(x, y));
    }
    look.Label = look.Label || label;
    if (label && !lineEnded) ++look.FirstLineHeight;
    lineEnded = lineEnded || (!label && look.FirstLineHeight > 0);
  }
  return look;
}

// Every cell up to the parts shows a figure and a label, every one after shows nothing, and
// all labels have one size; returns that size (the rows of a label's first line).
int ExpectCellsOf(const Png& png, const Grid& grid, int parts) {
  int lineHeight = 0;
  for (int cell = 0; cell < grid.Columns * grid.Rows; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    const CellLook look = LookAt(png, grid, cell);
    EXPECT_EQ(look.Figure, cell < parts);
    EXPECT_EQ(look.Label, cell < parts);
    if (!look.Label) continue;
    if (!lineHeight) lineHeight = look.FirstLineHeight;
    EXPECT_EQ(look.FirstLineHeight, lineHeight) << "a label of another size";
  }
  return lineHeight;
}

std::vector<std::string> SheetArguments(const std::string& slot, const std::string& output) {
  return {"--ldraw", SharedLDrawLibrary().string(), "--config", PAWNSMITH_SHIPPED_MINIPART, "--sheet", slot,
          "--background", "FFFFFF", "--output", output};
}

Result RenderSheet(const std::string& slot, const std::string& output, const std::vector<std::string>& more) {
  std::vector<std::string> arguments = SheetArguments(slot, output);
  arguments.insert(arguments.end(), more.begin(), more.end());
  return Render(arguments);
}

// Every slot the table gives a part list, from the front and from the side.
struct SheetCase {
  int Slot;
  const char* View;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << Facts(c.Slot).CommandName << " from " << c.View; }

std::vector<SheetCase> EverySlotWithAList() {
  std::vector<SheetCase> cases;
  for (const SlotFacts& facts : kSlotTable)
    if (SlotHasPartList(facts.Slot))
      for (const char* view : {"front", "side"}) cases.push_back({facts.Slot, view});
  return cases;
}

class EverySheetTest : public testing::TestWithParam<SheetCase> {};

// Cells of 64 pixels: the run takes what reading and shading each part takes, hardly more, and
// at that width the shorter names alone would fit at the larger scale, so one label size shows.
TEST_P(EverySheetTest, DrawsTheWholeListWithoutAFault) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  constexpr int kCellWidth = 64;
  TempFolder temp;
  const std::string slot(Facts(GetParam().Slot).CommandName);
  const Result result = RenderSheet(slot, (temp / "sheet.png").string(), {"--view", GetParam().View, "--size", "64x80"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const Png png = ReadPng(temp / "sheet.png");
  const int parts = ListLength(GetParam().Slot);
  ASSERT_GT(parts, 0);
  ExpectCellsOf(png, GridOf(png, parts, png.Width / kCellWidth), parts);
}

INSTANTIATE_TEST_SUITE_P(RenderSheet, EverySheetTest, testing::ValuesIn(EverySlotWithAList()),
                         [](const testing::TestParamInfo<SheetCase>& info) {
                           std::string name = std::string(Facts(info.param.Slot).CommandName) + "_" + info.param.View;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

bool SamePixels(const Png& a, int ax, int ay, const Png& b, int bx, int by, int width, int height) {
  for (int y = 0; y < height; ++y)
    if (!std::equal(a.At(ax, ay + y), a.At(ax + width, ay + y), b.At(bx, by + y))) return false;
  return true;
}

// Pages of 5 x 4 cells at the size of the whole sheet's: cell k of page p is cell 20 (p - 1) + k
// of the whole sheet, to the pixel, label and all.
TEST(RenderSheetTest, PagesLaidSideBySideAreTheWholeSheetInOrder) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::string whole = (temp / "whole.png").string(), pages = (temp / "page.png").string();
  const std::vector<std::string> size{"--size", "40x50"};
  ASSERT_EQ(RenderSheet("neckwear", whole, size).code, 0);
  const Result paged = RenderSheet("neckwear", pages, {"--size", "40x50", "--grid", "5x4", "--pages"});
  ASSERT_EQ(paged.code, 0) << paged.err;
  EXPECT_EQ(paged.err, "");

  const int parts = ListLength(SlotNeckwear), perPage = 20;
  const int pageCount = (parts + perPage - 1) / perPage;
  std::string named;
  for (int page = 1; page <= pageCount; ++page) named += (temp / ("page-" + std::to_string(page) + ".png")).string() + "\n";
  EXPECT_EQ(paged.out, named);
  EXPECT_FALSE(std::filesystem::exists(temp / ("page-" + std::to_string(pageCount + 1) + ".png")));

  const Png wholePng = ReadPng(whole);
  const Grid wholeGrid = GridOf(wholePng, parts, wholePng.Width / 40);
  for (int page = 1; page <= pageCount; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const Png png = ReadPng(temp / ("page-" + std::to_string(page) + ".png"));
    const int onPage = std::min(perPage, parts - (page - 1) * perPage);
    const Grid grid = GridOf(png, onPage, 5);
    EXPECT_EQ(grid.CellWidth, 40);
    EXPECT_EQ(grid.RowHeight, wholeGrid.RowHeight);
    ExpectCellsOf(png, grid, onPage);
    for (int cell = 0; cell < onPage; ++cell) {
      const int inWhole = (page - 1) * perPage + cell;
      EXPECT_TRUE(SamePixels(png, (cell % 5) * 40, (cell / 5) * grid.RowHeight, wholePng,
                             (inWhole % wholeGrid.Columns) * 40, (inWhole / wholeGrid.Columns) * grid.RowHeight, 40,
                             grid.RowHeight))
          << "cell " << cell;
    }
  }

  // One page alone is the page of every page; without a grid the one page of a list that fits is
  // the whole sheet.
  const std::string one = (temp / "one.png").string();
  ASSERT_EQ(RenderSheet("neckwear", one, {"--size", "40x50", "--grid", "5x4", "--page", "3"}).code, 0);
  EXPECT_TRUE(ReadTextFile(one) == ReadTextFile(temp / "page-3.png"));
  ASSERT_EQ(RenderSheet("neckwear", one, {"--size", "40x50", "--page", "1"}).code, 0);
  EXPECT_TRUE(ReadTextFile(one) == ReadTextFile(whole));
}

// What the list cannot take is a usage error that says what it can, and nothing is written.
TEST(RenderSheetTest, APagePastTheLastOrAGridTooLargeIsRefused) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::string output = (temp / "sheet.png").string();
  const int parts = ListLength(SlotNeckwear);
  const std::string lastPage = std::to_string((parts + 19) / 20);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--size", "40x50", "--grid", "5x4", "--page", "99"},
       "--page 99: the sheet of " + std::to_string(parts) + " parts has " + lastPage + " pages"},
      {{"--grid", "30x4", "--pages"}, "--grid 30x4 at --size 200x240 makes pages of 6000x1048 pixels"},
      {{"--size", "100x4096", "--pages"}, "a cell of --size 100x4096 with its label is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Result result = RenderSheet("neckwear", output, c.arguments);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Usage: pawnsmith render"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
  }
}

// Cells of 800 x 960 would make the neckwear a picture of 8000 pixels across: it is drawn whole
// all the same, every cell alike and smaller, within the largest picture, one label size.
TEST(RenderSheetTest, AListTooLargeForItsCellsIsDrawnWholeInSmallerOnes) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const Result result = RenderSheet("neckwear", (temp / "sheet.png").string(), {"--size", "800x960"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const Png png = ReadPng(temp / "sheet.png");
  EXPECT_LE(png.Width, 4096);
  EXPECT_LE(png.Height, 4096);
  const int parts = ListLength(SlotNeckwear);
  const Grid grid = GridOf(png, parts, FigureColumns(png));
  EXPECT_LT(grid.CellWidth, 800);
  EXPECT_GT(grid.CellWidth, 200);  // not shrunk further than the picture asks
  ExpectCellsOf(png, grid, parts);
}

}  // namespace
}  // namespace pawnsmith::test
