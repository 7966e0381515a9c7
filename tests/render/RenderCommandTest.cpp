// pawnsmith render: its options and errors (with the exit statuses of pawnsmith figure), and the
// PNG it writes read back through libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/render/RenderCommand.h"
#include "tests/render/RenderRun.h"
#include "config/IniFile.h"
#include "catalogue/read/PartCatalogue.h"
#include "catalogue/read/PlacementInstructions.h"
#include "figure/DATMinifig.h"
#include "figure/SlotTable.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {
namespace {

// A library with an empty parts folder: enough for the command to start composing.
class EmptyLibrary {
public:
  // The command refuses a library folder that has no parts folder in it, which a case further down
  // checks, so this one folder is the least it accepts.
  EmptyLibrary() { std::filesystem::create_directory(temp_ / "parts"); }
  std::string Path() const { return temp_.Path().string(); }

private:
  // Holds the folder for as long as the object lives, so an EmptyLibrary must outlive the runs
  // that are given its Path().
  TempFolder temp_;
};

// A wrong command line gives status 2, with the message and the usage text on standard error and
// nothing on standard output. No case names a library, and castle.ldr and m.ini are mere names:
// the line has to be refused for its own fault, before any of these is missed.
TEST(RenderCommandTest, AWrongCommandLineIsAUsageError) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* messagePart;
  };
  // A vector that is not const, because one more case, taken from the slot table, is added after
  // the list.
  std::vector<Case> cases = {
      {"no output", {}, "--output FILE.png is needed"},
      {"size without height", {"--output", "a.png", "--size", "800"}, "--size takes WIDTHxHEIGHT"},
      {"size zero", {"--output", "a.png", "--size", "0x10"}, "--size takes WIDTHxHEIGHT"},
      {"size too large", {"--output", "a.png", "--size", "5000x10"}, "each 1 to 4096"},
      {"size not a number", {"--output", "a.png", "--size=ax1"}, "not \"ax1\""},
      {"view unknown", {"--output", "a.png", "--view", "up"},
       "--view takes front, back, left, right, side, top, bottom"},
      {"view without pitch", {"--output", "a.png", "--view", "30"}, "--view takes"},
      {"view pitch too steep", {"--output", "a.png", "--view", "0,90"}, "the pitch -89 to 89"},
      // from_chars reads these too; a view is finite.
      {"view yaw not a number", {"--output", "a.png", "--view", "nan,0"}, "not \"nan,0\""},
      {"view yaw infinite", {"--output", "a.png", "--view", "inf,0"}, "not \"inf,0\""},
      {"view yaw infinite below", {"--output", "a.png", "--view", "-inf,0"}, "not \"-inf,0\""},
      {"view yaw infinity spelt out", {"--output", "a.png", "--view", "infinity,0"}, "--view takes"},
      {"view pitch not a number", {"--output", "a.png", "--view", "0,nan"}, "not \"0,nan\""},
      {"view pitch negative not a number", {"--output", "a.png", "--view", "0,-nan"}, "--view takes"},
      {"view yaw beyond a float", {"--output", "a.png", "--view", "1" + std::string(40, '0') + ",0"}, "--view takes"},
      {"instruction not a number", {"--output", "a.png", "--part", "left-tool=3959", "--instruction", "left-tool=t,nan,0,0"},
       "'nan' is not a valid floating point value"},
      {"instruction that cannot place its part", {"--output", "a.png", "--part", "left-tool=3959", "--instruction",
       "left-tool=q,1"}, "Unknown word \"q\""},
      {"empty output", {"--output", ""}, "--output needs a file name"},
      {"background not hexadecimal", {"--output", "a.png", "--background", "GG0000"}, "six hexadecimal digits"},
      {"background too short", {"--output", "a.png", "--background", "FFF"}, "six hexadecimal digits"},
      {"background with a hash", {"--output", "a.png", "--background", "#FFFFFF"}, "six hexadecimal digits"},
      {"option without value", {"--output"}, "--output needs a value"},
      {"sheet of no slot", {"--output", "a.png", "--sheet", "tail"}, "unknown slot \"tail\""},
      {"figure option wrong", {"--output", "a.png", "--color", "torso=red"}, "is not an LDraw colour number"},
      {"unknown option", {"--output", "a.png", "--colour", "torso=4"}, "unknown option"},
      {"a list of figures", {"--output", "a.png", "--from", "castle.ldr", "--list"}, "are pawnsmith figure's"},
      {"a template to save", {"--output", "a.png", "--save-template", "Mine"}, "are pawnsmith figure's"},
      {"a sheet of a random figure", {"--output", "a.png", "--config", "m.ini", "--random", "7", "--sheet", "torso"},
       "it takes no --template, --from or --random"},
      // A figure option that takes no value leaves the next argument to its own command.
      {"a list before our option", {"--list", "--output", "a.png"}, "--list needs --from"},
      // One that takes a value keeps it, whatever it looks like.
      {"our option as a figure option's value", {"--part", "--output", "a.png"},
       "--part takes SLOT=FILE, not \"--output\""},
      {"a figure option's value after equals", {"--part=hat=3624", "--output"}, "--output needs a value"},
      // Our own options are all read before the figure options, --help among them.
      {"ours before the figure's", {"--output", "a.png", "--color", "torso=red", "--size", "0x1"}, "not \"0x1\""},
      {"ours past help", {"--help", "--size", "bad"}, "not \"bad\""},
      {"page zero", {"--output", "a.png", "--sheet", "torso", "--page", "0"}, "--page takes a page number from 1"},
      {"page not a number", {"--output", "a.png", "--sheet", "torso", "--page", "two"}, "not \"two\""},
      {"page without a sheet", {"--output", "a.png", "--page", "2"}, "they go with --sheet SLOT"},
      {"pages without a sheet", {"--output", "a.png", "--pages"}, "they go with --sheet SLOT"},
      {"grid without a sheet", {"--output", "a.png", "--grid", "4x3"}, "they go with --sheet SLOT"},
      {"a page and every page", {"--output", "a.png", "--sheet", "torso", "--page", "2", "--pages"},
       "give one of them"},
      {"grid without pages", {"--output", "a.png", "--sheet", "torso", "--grid", "4x3"},
       "it goes with --page N or --pages"},
      {"grid without rows", {"--output", "a.png", "--sheet", "torso", "--pages", "--grid", "4"},
       "--grid takes COLUMNSxROWS"},
      {"grid of no cells", {"--output", "a.png", "--sheet", "torso", "--pages", "--grid", "0x3"},
       "--grid takes COLUMNSxROWS"},
  };
  // A slot without a part list, while the table has one, names the slots that have one.
  for (const SlotFacts& facts : kSlotTable)
    if (!SlotHasPartList(facts.Slot)) {
      // The expected text stops after the first two slots and a comma, so the rest of the list may
      // change without touching this test.
      cases.push_back({"sheet of a slot without a list",
                       {"--output", "a.png", "--sheet", std::string(facts.CommandName)},
                       "the slot has no part list (slots with one: hat-accessory, hat,"});
      // One such slot is enough. If every slot in the table has a part list, no case is added.
      break;
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = Render(c.arguments);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find(c.messagePart), std::string::npos) << result.err;
    // The usage text must follow on the same stream as the message, so that standard output stays
    // empty for whoever reads it.
    EXPECT_NE(result.err.find("Usage: pawnsmith render"), std::string::npos);
    EXPECT_TRUE(result.out.empty());
  }
}

TEST(RenderCommandTest, HelpNamesEveryOption) {
  const Result result = Render({"--help"});
  EXPECT_EQ(result.code, 0);
  for (const char* option :
       {"--output", "--size", "--view", "--background", "--ldraw", "--sheet", "--page", "--pages", "--grid", "--config"})
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

TEST(RenderCommandTest, HelpIsAFigureOptionAndSkipsTheChecks) {
  // Each line would be refused without --help: --list lacks its --from, --bogus is unknown, and
  // castle.ldr need not exist. Help wins whether it stands before or after the fault. It does not
  // excuse a bad value of the command's own options, as the case "ours past help" above shows.
  for (const auto& arguments : {std::vector<std::string>{"--list", "--output", "a.png", "--help"},
                                std::vector<std::string>{"--help", "--bogus"},
                                std::vector<std::string>{"--output", "a.png", "--from", "castle.ldr", "--help"}}) {
    const Result result = Render(arguments);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("Usage: pawnsmith render")) << result.out;
    EXPECT_EQ(result.err, "");
  }
}

// These command lines are well formed but cannot be carried out, so the status is 1 where a usage
// error gives 2. Each case writes to the same old.png, and its text must survive: the output may
// not be opened or emptied before the picture is ready.
TEST(RenderCommandTest, WhatCannotBeDoneFailsAndLeavesTheOldPicture) {
  TempFolder temp;
  EmptyLibrary library;
  const std::filesystem::path old = temp / "old.png";
  WriteTextFile(old, "the picture of before");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* messagePart;
  };
  // In the first case both offsets are finite and read well, unlike the "nan" of the usage errors.
  // Only the turn of the hand brings them together: at 315 degrees one coordinate can reach about
  // 1.4e306 x 1.414, or 1.98e306. The fault thus appears while the figure is composed, and the
  // status is 1. The empty library has no 3959 either, so --allow-missing is needed to get that
  // far.
  const Case cases[] = {
      // The pose carries the tool beyond the numbers a line holds.
      {"faulty instruction",
       {"--ldraw", library.Path(), "--output", old.string(), "--part", "right-tool=3959", "--instruction",
        "right-tool=t,1.4e306,-1.4e306,0", "--angle", "right-hand=315", "--allow-missing"},
       "Placement out of range"},
      // The empty library has no parts but those of the default figure.
      {"a part the library lacks", {"--ldraw", library.Path(), "--output", old.string(), "--part", "hat=3624x"},
       "has no part file 3624X.DAT (--part hat=3624x); check it, or give --allow-missing"},
      {"a sheet without a catalogue", {"--ldraw", library.Path(), "--output", old.string(), "--sheet", "torso"},
       "--sheet draws the parts of a catalogue's list: name one with --config FILE"},
      {"a random figure without a catalogue", {"--ldraw", library.Path(), "--output", old.string(), "--random", "7"},
       "--random draws from a catalogue's lists: name one with --config FILE"},
      {"no library", {"--ldraw", (temp / "nowhere").string(), "--output", old.string()}, "No LDraw library at"},
      {"a folder without parts", {"--ldraw", temp.Path().string(), "--output", old.string()}, "it has no parts folder"},
      {"missing config", {"--ldraw", library.Path(), "--output", old.string(), "--config", (temp / "none.ini").string()},
       "none.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = Render(c.arguments);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find(c.messagePart), std::string::npos) << result.err;
    // Since every case must leave the file as it was, it is written once before the loop and not
    // again for each case.
    EXPECT_EQ(ReadTextFile(old), "the picture of before");
  }
}

TEST(RenderCommandTest, WithoutAnyLibraryItSaysWhereToGiveOne) {
  const char* saved = std::getenv("LDRAWDIR");
  // A copy is needed, because the pointer from getenv may no longer be valid once the environment
  // is changed.
  const std::string keep = saved ? saved : "";
  // The variable would stand in for the missing --ldraw, so it has to go for the length of the
  // run.
  unsetenv("LDRAWDIR");
  const Result result = Render({"--output", "a.png"});
  // Put back before the checks, so that the tests that follow in this process find the variable as
  // it was. If it was not set to begin with, it stays unset.
  if (saved) setenv("LDRAWDIR", keep.c_str(), 1);
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("--ldraw DIR or in $LDRAWDIR"), std::string::npos) << result.err;
}

TEST(RenderCommandTest, AnUnwritableOutputIsAnError) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  // The library and the options are in order here, so the missing folder is the one thing that can
  // make the run fail.
  const Result result = Render({"--ldraw", SharedLDrawLibrary().string(), "--size", "16x16", "--output",
                                (temp / "no-such-folder" / "a.png").string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("a.png"), std::string::npos) << result.err;
  // The command does not create the folders of its output path.
  EXPECT_FALSE(std::filesystem::exists(temp / "no-such-folder"));
}

TEST(RenderCommandTest, ThePictureHasItsSizeBackgroundAndFigure) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int width, height;
  };
  // The first case gives no --size, which makes 800 the default for both sides. The other two are
  // twice as wide as high and the reverse, so the figure has to fit whichever side is the shorter.
  const Case cases[] = {{"default size", {}, 800, 800},
                        {"wide", {"--size", "120x60", "--view", "left"}, 120, 60},
                        {"tall, from behind and above", {"--size", "60x120", "--view", "180,30"}, 60, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"--ldraw", SharedLDrawLibrary().string(), "--background", "336699",
                                          "--output", (temp / "figure.png").string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Result result = Render(arguments);
    // Each case writes the same figure.png. Going on after a failed run would measure the picture
    // of the case before.
    ASSERT_EQ(result.code, 0) << result.err;
    const Png png = ReadPng(temp / "figure.png");
    // The sizes are asserted rather than expected, because the pixel positions below are worked
    // out from them.
    ASSERT_EQ(png.Width, c.width);
    ASSERT_EQ(png.Height, c.height);
    // The six digits of --background are red, green and blue in that order. 336699 has three
    // different values, so channels that changed places would show.
    EXPECT_EQ(png.At(0, 0)[0], 0x33);
    EXPECT_EQ(png.At(0, 0)[1], 0x66);
    EXPECT_EQ(png.At(0, 0)[2], 0x99);
    // The figure stands in the middle: the middle column is not all background, its ends are.
    int figure = 0;
    // A pixel counts as figure when its blue differs from the background's 0x99. A figure pixel
    // that happens to have that blue is missed, so the bound below asks for only a third of the
    // column: more than 20 of 60 rows in the wide picture, more than 40 of 120 in the tall one.
    for (int y = 0; y < png.Height; ++y)
      if (png.At(png.Width / 2, y)[2] != 0x99) ++figure;
    EXPECT_GT(figure, png.Height / 3);
    // Background in the first and the last row of the middle column means the figure is not cut
    // off at the top or the bottom.
    EXPECT_EQ(png.At(png.Width / 2, 0)[2], 0x99);
    EXPECT_EQ(png.At(png.Width / 2, png.Height - 1)[2], 0x99);
  }
}

TEST(RenderCommandTest, TheColourOptionsOfTheFigureShow) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  // Light bluish grey hips and legs against black ones: the lower middle of the picture lightens.
  const auto lowerMiddle = [&](const std::vector<std::string>& colours) {
    std::vector<std::string> arguments = {"--ldraw", SharedLDrawLibrary().string(), "--size", "100x100",
                                          "--view", "front", "--output", (temp / "c.png").string()};
    for (const std::string& c : colours) arguments.insert(arguments.end(), {"--color", c});
    EXPECT_EQ(Render(arguments).code, 0);
    // The picture is read into memory before the next call writes c.png again.
    const Png png = ReadPng(temp / "c.png");
    // The mean over a patch of the legs: their edge lines (grey on black, dark grey on light
    // grey) weigh little in it.
    int sum = 0, count = 0;
    // At 100 x 100 the patch is rows 55 to 69 and columns 44 to 47, which is 60 pixels. Green
    // alone is summed, as it is enough to tell a light grey from black. The fixed size also keeps
    // count above zero for the division.
    for (int y = png.Height * 11 / 20; y < png.Height * 14 / 20; ++y)
      for (int x = png.Width / 2 - 6; x < png.Width / 2 - 2; ++x, ++count) sum += png.At(x, y)[1];
    return sum / count;
  };
  // Hips and both legs take the same colour, so the patch may touch any of them without mixing
  // light and dark.
  const int black = lowerMiddle({"hips=0", "left-leg=0", "right-leg=0"});
  const int grey = lowerMiddle({"hips=71", "left-leg=71", "right-leg=71"});
  // Light and shade alter the drawn colours, so the two means are compared with each other, by a
  // margin of 40 out of 255, and not with exact values.
  EXPECT_GT(grey, black + 40);
}

// The shipped catalogue's lists over the shared library.
PartCatalogue ShippedLists(const std::string& library) {
  // The lists come from the very file that the tests pass with --config, so what they count is
  // what the command has to draw. The library path needs its closing backslash here, while --ldraw
  // takes it without one.
  return LoadPartLists(IniFile::FromText(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART)), library + "\\");
}

// A sheet's grid: as near square as the parts allow, each cell as wide as a picture.
struct SheetGrid {
  // CellHeight covers the picture and the label below it. The callers unpack the three fields by
  // position, so their order must not change.
  int Columns = 0, Rows = 0, CellHeight = 0;
};

// Gives the grid that a sheet of this many parts must have and checks the picture's size against
// it. Columns are the square root rounded up, rows what is then needed: 10 parts make 4 columns
// and (10 + 3) / 4 = 3 rows, with two cells left empty. parts must be above zero, or the division
// by Columns fails; both callers assert that first.
SheetGrid GridOf(const Png& png, int parts, int cellWidth) {
  SheetGrid grid;
  grid.Columns = static_cast<int>(std::ceil(std::sqrt(parts)));
  grid.Rows = (parts + grid.Columns - 1) / grid.Columns;
  EXPECT_EQ(png.Width, grid.Columns * cellWidth);
  // The height of the label is not known here, so the cell height is taken from the picture. That
  // works only if the rows share its height without remainder.
  EXPECT_EQ(png.Height % grid.Rows, 0);
  grid.CellHeight = png.Height / grid.Rows;
  return grid;
}

TEST(RenderCommandTest, ASheetHasACellAndALabelForEveryPartOfTheList) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::string library = SharedLDrawLibrary().string();
  const PartCatalogue catalogue = ShippedLists(library);
  int parts = 0;
  // Entries without a file name, or with an empty one, get no cell and are left out of the count.
  // A wrong count would shift the whole grid.
  for (const std::string& item : catalogue.BoxForSlot(SlotTorso)->Items)
    if (const auto file = PartEntryFileName(item); file && !file->empty()) ++parts;
  ASSERT_GT(parts, 1);

  const Result result = Render({"--ldraw", library, "--config", PAWNSMITH_SHIPPED_MINIPART, "--sheet", "torso",
                                "--size", "40x50", "--background", "FFFFFF", "--output", (temp / "sheet.png").string()});
  ASSERT_EQ(result.code, 0) << result.err;
  const Png png = ReadPng(temp / "sheet.png");
  const auto [columns, rows, cellHeight] = GridOf(png, parts, 40);
  // The picture takes the first 50 rows of a cell, so anything beyond them is the label's. The
  // loop below needs at least one such row.
  ASSERT_GT(cellHeight, 50);
  // Below each part's picture, in the label's band, some pixels are black text; a cell after the
  // last part has none.
  for (int cell = 0; cell < rows * columns; ++cell) {
    SCOPED_TRACE(cell);
    // The upper left corner of the label's band. With 4 columns, cell 5 is the second of the
    // second row: left is 40 and top is cellHeight + 50.
    const int left = (cell % columns) * 40, top = (cell / columns) * cellHeight + 50;
    int text = 0;
    // A pixel counts as text when its red and blue are both 0, which the white background never
    // is.
    for (int y = top; y < top + cellHeight - 50; ++y)
      for (int x = left; x < left + 40; ++x) text += png.At(x, y)[0] == 0 && png.At(x, y)[2] == 0;
    if (cell < parts)
      EXPECT_GT(text, 10);
    else
      EXPECT_EQ(text, 0);
  }
}

// An accessory is drawn on a headgear of its family, the only kind that holds one: every
// accessory of the list gets its cell, none fails, and each cell differs from the figure that
// wears the same headgear without it (each picture frames its own figure).
TEST(RenderCommandTest, ASheetOfAccessoriesShowsEachOnAHeadgearThatCarriesIt) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::string library = SharedLDrawLibrary().string();
  const PartCatalogue catalogue = ShippedLists(library);
  // The lists are not enough for this test: which family a headgear carries is looked up in the
  // configuration itself.
  const IniFile config = IniFile::FromText(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
  // Both families are compared below, so each needs at least one accessory. This also keeps the
  // number of parts given to GridOf above zero.
  ASSERT_FALSE(catalogue.AccessoriesV.empty());
  ASSERT_FALSE(catalogue.AccessoriesF.empty());

  // The sheet and the bare pictures share size and background, without which they could not be
  // compared pixel by pixel.
  const std::vector<std::string> look{"--ldraw", library, "--config", PAWNSMITH_SHIPPED_MINIPART, "--size", "40x50",
                                      "--background", "FFFFFF"};
  std::vector<std::string> sheetArguments = look;
  sheetArguments.insert(sheetArguments.end(), {"--sheet", "hat-accessory", "--output", (temp / "sheet.png").string()});
  const Result sheet = Render(sheetArguments);
  ASSERT_EQ(sheet.code, 0) << sheet.err;
  // An accessory that could not be drawn would be told here even though the sheet as a whole
  // succeeded.
  EXPECT_EQ(sheet.err, "");
  const Png png = ReadPng(temp / "sheet.png");

  // The first headgear of the list that carries the family, worn bare.
  const auto bareCarrier = [&](char family) {
    for (const std::string& item : catalogue.BoxForSlot(SlotHat)->Items) {
      const auto file = PartEntryFileName(item);
      // Passes over entries without a file and headgear whose attachment does not begin with the
      // letter of the family.
      if (!file || file->empty() || !HeadgearAttachment(config, *file).starts_with(family)) continue;
      std::vector<std::string> arguments = look;
      arguments.insert(arguments.end(), {"--part", "hat=" + *file, "--output", (temp / "bare.png").string()});
      // An EXPECT, because the lambda returns a picture and a googletest ASSERT can only leave a
      // function that returns nothing.
      EXPECT_EQ(Render(arguments).code, 0);
      return ReadPng(temp / "bare.png");
    }
    ADD_FAILURE() << "no headgear carries the family " << family;
    // Something has to be returned after the failure. The width check in the loop below keeps the
    // pixels of this empty picture from being read.
    return Png{};
  };
  // Both calls write bare.png. That does no harm, as each picture is in memory before the next is
  // drawn.
  const Png bareV = bareCarrier('v'), bareF = bareCarrier('f');
  const int parts = static_cast<int>(catalogue.AccessoriesV.size() + catalogue.AccessoriesF.size());
  const auto [columns, rows, cellHeight] = GridOf(png, parts, 40);
  for (int cell = 0; cell < parts; ++cell) {
    SCOPED_TRACE(cell);
    // The sheet shows the accessories of V first and then those of F. With 5 and 3 of them, cells
    // 0 to 4 are compared with bareV and cells 5 to 7 with bareF.
    const Png& bare = cell < static_cast<int>(catalogue.AccessoriesV.size()) ? bareV : bareF;
    ASSERT_EQ(bare.Width, 40);
    int differing = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 40; ++x) {
        // Only the 50 rows of the picture are compared. The label below them would differ in any
        // case and prove nothing.
        const std::uint8_t* p = png.At((cell % columns) * 40 + x, (cell / columns) * cellHeight + y);
        const std::uint8_t* q = bare.At(x, y);
        // The differences of the three channels are added up, and a pixel counts when they come to
        // more than 30: 12, 10 and 9 make 31 and count, 10 each do not.
        differing += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
      }
    // More than 20 of the 2000 pixels must differ. An accessory that was left out would give the
    // bare picture again and a count near zero.
    EXPECT_GT(differing, 20);
  }
}

}  // namespace
}  // namespace pawnsmith::test
