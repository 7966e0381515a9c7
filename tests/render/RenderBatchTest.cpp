// pawnsmith render --batch: each line's picture is the one its own command draws (every page of a
// sheet's --pages among them), a faulty line is told by its number while the others are drawn,
// and one drawer makes each part once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/render/RenderDrawing.h"
#include "compose/editor/FigureEditor.h"
#include "figure/SlotTable.h"
#include "ldraw/LDrawBaseFolder.h"
#include "scene/offscreen/OsMesaCanvas.h"
#include "tests/render/RenderRun.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {
namespace {

// Both sides of the comparisons below start from these arguments, so a batch and a lone command
// differ only in what a line adds. A line may give --size again: the fourth line of the first test
// asks for 90x120 over the 160x160 here, and must match the command that is given both.
std::vector<std::string> Common() {
  return {"--ldraw", SharedLDrawLibrary().string(), "--config", PAWNSMITH_SHIPPED_MINIPART, "--size", "160x160"};
}

TEST(RenderBatchTest, EachLineDrawsThePictureOfItsOwnCommand) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"--random", "7"},
      {"--template", "Knight", "--angle", "right-arm=60", "--view", "left"},
      {"--color", "torso=326", "--size", "90x120", "--background", "transparent"},
      {"--random", "7"},  // the same figure again, after others
      {"--sheet", "neckwear", "--size", "40x50"},
  };
  // A comment line, an empty line and CRLF endings have to pass without effect: the run must end
  // with status 0 and nothing on standard error.
  std::string batch = "# pictures\r\n\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The file name holds a space ("batch 0.png"), so the path needs its quotes; the other words
    // have none and go in bare.
    batch += "--output \"" + (temp / ("batch " + std::to_string(i) + ".png")).string() + "\"";
    for (const std::string& word : lines[i]) batch += " " + word;
    batch += "\r\n";
  }
  WriteTextFile(temp / "batch.txt", batch);
  std::vector<std::string> arguments = Common();
  arguments.insert(arguments.end(), {"--batch", (temp / "batch.txt").string()});
  const Result result = Render(arguments);
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> alone = Common();
    alone.insert(alone.end(), lines[i].begin(), lines[i].end());
    alone.insert(alone.end(), {"--output", (temp / "alone.png").string()});
    // alone.png is written anew each round. Stopping on a failed run keeps the comparison below
    // from reading the picture of the round before.
    ASSERT_EQ(Render(alone).code, 0);
    // Whole files are compared, so the encoding must agree as well as the pixels.
    EXPECT_TRUE(ReadTextFile(temp / ("batch " + std::to_string(i) + ".png")) == ReadTextFile(temp / "alone.png"));
  }
}

TEST(RenderBatchTest, AFaultyLineIsToldByItsNumberAndTheOthersAreDrawn) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::string a = (temp / "a.png").string(), c = (temp / "c.png").string(), d = (temp / "d.png").string(),
                    e = (temp / "e.png").string();
  // Five lines: 1 and 4 are in order, 2 has a bad size, 3 lacks a part but allows it, and 5 lacks
  // the same part without leave.
  WriteTextFile(temp / "batch.txt", "--output " + a + "\n--output b.png --size 0x1\n--output " + c +
                                        " --part torso=nosuchpart --allow-missing\n--output " + d +
                                        " --color torso=4\n--output " + e + " --part torso=nosuchpart\n");
  std::vector<std::string> arguments = Common();
  arguments.insert(arguments.end(), {"--batch", (temp / "batch.txt").string()});
  const Result result = Render(arguments);
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find("batch.txt:2: --size takes WIDTHxHEIGHT"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("batch.txt:1:"), std::string::npos) << result.err;
  // The message has the file name in capitals but repeats the option as it was typed.
  EXPECT_NE(result.err.find("batch.txt:5: the LDraw library " + SharedLDrawLibrary().string() +
                            " has no part file NOSUCHPART.DAT (--part torso=nosuchpart)"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(c));  // a part the library lacks, taken as it is, shows nothing
  EXPECT_TRUE(std::filesystem::exists(d));
  EXPECT_FALSE(std::filesystem::exists(e));

  // Neither of these two runs names a library, yet the complaint must be about the batch itself.
  const Result unreadable = Render({"--batch", (temp / "none.txt").string()});
  EXPECT_EQ(unreadable.code, 1);
  EXPECT_NE(unreadable.err.find("none.txt"), std::string::npos) << unreadable.err;
  const Result withOutput = Render({"--batch", (temp / "batch.txt").string(), "--output", a});
  EXPECT_EQ(withOutput.code, 2);
  EXPECT_NE(withOutput.err.find("--batch takes each picture's --output from its line"), std::string::npos);
}

// A line's --pages writes each page as the command alone does and names each file on standard
// output when it is written, in the lines' order.
TEST(RenderBatchTest, ALineOfPagesWritesAndNamesEachPage) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::vector<std::string> sheet{"--sheet", "neckwear", "--size", "40x50", "--grid", "10x5", "--pages"};
  std::string batch = "--output \"" + (temp / "batch.png").string() + "\"";
  for (const std::string& word : sheet) batch += " " + word;
  // The second line has no --pages. Its picture must be written but not named, since the output is
  // compared below with the page names alone.
  WriteTextFile(temp / "batch.txt", batch + "\n--output \"" + (temp / "figure.png").string() + "\"\n");
  std::vector<std::string> arguments = Common();
  arguments.insert(arguments.end(), {"--batch", (temp / "batch.txt").string()});
  const Result result = Render(arguments);
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(std::filesystem::exists(temp / "figure.png"));

  std::vector<std::string> alone = Common();
  alone.insert(alone.end(), sheet.begin(), sheet.end());
  alone.insert(alone.end(), {"--output", (temp / "alone.png").string()});
  const Result aloneResult = Render(alone);
  ASSERT_EQ(aloneResult.code, 0) << aloneResult.err;
  std::string named;
  int pages = 0;
  // The lone command's files give the number of pages: the loop counts alone-1.png, alone-2.png
  // and so on up to the first that is absent.
  for (; std::filesystem::exists(temp / ("alone-" + std::to_string(pages + 1) + ".png")); ++pages) {
    const std::string page = "-" + std::to_string(pages + 1) + ".png";
    named += (temp / ("batch" + page)).string() + "\n";
    EXPECT_TRUE(ReadTextFile(temp / ("batch" + page)) == ReadTextFile(temp / ("alone" + page))) << page;
  }
  // At 10 x 5 cells a page holds 50 parts, so the neckwear list must be longer than that for this
  // to hold. Without the check, no pages at all would pass the loop.
  EXPECT_GT(pages, 1);
  EXPECT_EQ(result.out, named);
}

// One drawer through figures that share parts: each part is read and made once, and a figure
// drawn again after others looks as it did.
TEST(RenderBatchTest, ADrawerMakesEachPartOnce) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  // The folder stays set until the last line of the test. Only EXPECTs stand in between, so a
  // failed check still reaches that line.
  SetLDrawBaseFolder(SharedLDrawLibrary().string() + "\\");
  app::FigureDrawer drawer({});
  offscreen::OsMesaCanvas canvas(64, 64);
  std::ostringstream err;
  FigureEditor first;
  first.FigureText();
  FigureEditor second;
  second.ChoosePart(SlotTorso, std::string("973p01"));
  second.FigureText();
  int parts = 0;
  for (int slot = 0; slot < FigureSlotCount; ++slot) parts += SlotHoldsPart(first.Figure().Slot(slot));

  drawer.Prepare(first.Figure(), {0, 0}, 64, 64);
  // Draw shows the figure of the latest Prepare, so this picture has to be taken before the second
  // figure is prepared.
  const offscreen::Picture before = drawer.Draw(canvas, 0xFFFFFF, false, err);
  EXPECT_EQ(drawer.Shelf().Loads(), parts);
  drawer.Prepare(second.Figure(), {0, 0}, 64, 64);
  // The second figure differs in its torso only, which makes one further load.
  EXPECT_EQ(drawer.Shelf().Loads(), parts + 1);
  drawer.Prepare(first.Figure(), {0, 0}, 64, 64);
  EXPECT_EQ(drawer.Shelf().Loads(), parts + 1);
  // The count is 1 after three figures that have all but the torso in common, so it is no tally of
  // the parts they share.
  EXPECT_EQ(drawer.Shelf().Reuses(), 1);
  EXPECT_TRUE(drawer.Draw(canvas, 0xFFFFFF, false, err).Rgb == before.Rgb);
  SetLDrawBaseFolder("");
}

}  // namespace
}  // namespace pawnsmith::test
