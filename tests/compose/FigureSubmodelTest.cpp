// A figure written as a submodel: the names it takes, where its reference line and its section
// go in plain and multi-part documents, the names it refuses, and that the reference line
// stands the submodel's lines where the figure composed in place stands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "compose/editor/FigureChoices.h"
#include "compose/editor/FigureSubmodel.h"
#include "ldraw/LineTokens.h"
#include "ldraw/ModelSections.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {
namespace {

// Two part lines with CRLF ends and two spaces before the file name. The tests expect them inside
// the submodel's section character for character; only in a document with LF ends do their line
// ends change.
constexpr std::string_view kLines = "1 4 0 -24 0 1 0 0 0 1 0 0 0 1  3001.DAT\r\n1 14 0 -48 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT\r\n";

// An extension counts only when it is one of a model file: .LDR, .dat and .mpd stay as typed, case
// included, while the ".2" of "v1.2" is part of the name and gets .ldr after it. Spaces around the
// name go, the one inside "old knight.dat" stays.
TEST(FigureSubmodelTest, NamesTakeAnExtensionWhereTheyHaveNone) {
  const std::vector<std::pair<std::string, std::string>> names{
      {"rider", "rider.ldr"}, {"  rider.LDR ", "rider.LDR"}, {"old knight.dat", "old knight.dat"}, {"scene.mpd", "scene.mpd"},
      {"v1.2", "v1.2.ldr"}};
  for (const auto& [given, file] : names) EXPECT_EQ(SubmodelFileName(given), file) << given;
  // The name stands inside single lines, the reference and the 0 FILE line, so a line break in it
  // would split them. Blanks alone count as empty, since they are trimmed first.
  for (const std::string bad : {"", "   ", "a\tb", "a\nb"}) EXPECT_THROW(SubmodelFileName(bad), Error) << bad;
}

TEST(FigureSubmodelTest, TheMainModelIsNamedAsItsHeaderSays) {
  EXPECT_EQ(MainModelName("0 Castle\r\n0 Name: castle.ldr\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n"), "castle.ldr");
  // A 0 Name line counts only in the header, before the first part line. Here it comes after one,
  // so the result is model.ldr, the same as for an empty document.
  EXPECT_EQ(MainModelName("0 Castle\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n0 Name: late.ldr\r\n"), "model.ldr");
  EXPECT_EQ(MainModelName(""), "model.ldr");
}

struct Case {
  std::string Name;
  std::string Document;
  std::string Expected;
};

TEST(FigureSubmodelTest, TheDocumentGainsAReferenceAndASection) {
  // Only the position is set, so the reference must carry 10 0 -20 with the identity matrix. Its
  // colour 16 is LDraw's main colour, which a submodel line takes from the place that refers to
  // it.
  FigurePlacement placement;
  placement.At = {10, 0, -20};
  const std::string ref = "1 16 10 0 -20 1 0 0 0 1 0 0 0 1 rider.ldr";
  // The section's title is the name without its extension, while the 0 FILE and 0 Name lines carry
  // the full file name, the one the reference line calls.
  const std::string section = "0 FILE rider.ldr\r\n0 rider\r\n0 Name: rider.ldr\r\n" + std::string(kLines) + "0 NOFILE\r\n";
  // A plain document becomes a multi-part one, so its own lines first get a 0 FILE header, named
  // after their 0 Name line or else model.ldr. The reference is the last line of the main model,
  // which in a multi-part document means before the 0 NOFILE of the first section and not at the
  // end of the text. New lines take the line ends the document uses, and a missing last one is
  // added before the reference.
  const std::vector<Case> cases{
      {"an empty document", "", "0 FILE model.ldr\r\n" + ref + "\r\n" + section},
      {"a plain one without a line end at its end", "0 Name: castle.ldr\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat",
       "0 FILE castle.ldr\r\n0 Name: castle.ldr\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n" + ref + "\r\n" + section},
      {"a plain one with LF ends", "0 castle\n",
       "0 FILE model.ldr\n0 castle\n" + ref + "\n" + "0 FILE rider.ldr\n0 rider\n0 Name: rider.ldr\n"
           "1 4 0 -24 0 1 0 0 0 1 0 0 0 1  3001.DAT\n1 14 0 -48 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT\n0 NOFILE\n"},
      {"a multi-part one: the reference ends the main model",
       "0 FILE main.ldr\r\n0 main\r\n0 NOFILE\r\n0 FILE horse.ldr\r\n0 horse\r\n",
       "0 FILE main.ldr\r\n0 main\r\n" + ref + "\r\n0 NOFILE\r\n0 FILE horse.ldr\r\n0 horse\r\n" + section},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(WriteFigureSubmodel(c.Document, "rider", kLines, placement), c.Expected);
  }
}

TEST(FigureSubmodelTest, ALooseFigureBecomesItsReference) {
  const std::string before = "0 FILE main.ldr\r\n0 main\r\n";
  const std::string document = before + std::string(kLines) + "0 STEP\r\n";
  // The last argument is a range of bytes, the end not included: before is 25 bytes long and
  // kLines 87, so 25 to 112 is replaced. The reference lands where the figure stood, ahead of 0
  // STEP, and the section still goes to the end. The empty placement gives zeros and the identity
  // matrix.
  const std::string written = WriteFigureSubmodel(document, "rider", kLines, {}, std::pair(before.size(), before.size() + kLines.size()));
  EXPECT_EQ(written, before + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 rider.ldr\r\n0 STEP\r\n0 FILE rider.ldr\r\n0 rider\r\n0 Name: rider.ldr\r\n" +
                         std::string(kLines) + "0 NOFILE\r\n");
}

TEST(FigureSubmodelTest, ANameTheDocumentHasIsRefusedAndNothingIsWritten) {
  const std::string document = "0 FILE castle.ldr\r\n0 NOFILE\r\n0 FILE Rider.LDR\r\n0 NOFILE\r\n";
  // Names are compared without regard to case and after the extension is added: "rider" becomes
  // rider.ldr and meets Rider.LDR, and "CASTLE.ldr" meets the main model, which counts like any
  // other section.
  for (const std::string name : {"rider", "rider.ldr", "CASTLE.ldr"}) {
    try {
      WriteFigureSubmodel(document, name, kLines, {});
      ADD_FAILURE() << name << " was taken";
    } catch (const Error& error) {
      // The message is checked too, because an Error thrown for another reason, such as a name
      // that cannot be used, would otherwise pass as this refusal.
      EXPECT_NE(std::string(error.what()).find("already has a model named"), std::string::npos) << error.what();
    }
  }
  // A plain document's main model takes its header's name.
  EXPECT_THROW(WriteFigureSubmodel("0 Name: rider.ldr\r\n", "rider", kLines, {}), Error);
}

TEST(FigureSubmodelTest, AFreeNameIsTheFirstTheDocumentLacks) {
  EXPECT_EQ(FreeSubmodelName("", "minifig.ldr"), "minifig.ldr");
  // The number goes before the extension and starts at 2. Minifig.ldr takes the plain name despite
  // its capital and minifig2.ldr the next, which leaves minifig3.ldr.
  EXPECT_EQ(FreeSubmodelName("0 FILE main.ldr\r\n0 FILE Minifig.ldr\r\n0 FILE minifig2.ldr\r\n", "minifig.ldr"), "minifig3.ldr");
  // A name without an extension is completed before it is compared, and the 0 Name of a plain
  // document counts as taken, so the result agrees with what WriteFigureSubmodel refuses.
  EXPECT_EQ(FreeSubmodelName("0 Name: rider.ldr\r\n", "rider"), "rider2.ldr");
}

// The reference line's numbers, applied to the submodel's lines, stand them where composing
// the figure with the placement puts them, within the lines' rounding.
TEST(FigureSubmodelTest, TheReferenceStandsTheFigureWhereItsPlacementDoes) {
  // One placement with a move and a turn, one with a turn alone, and one with a move and a full
  // matrix, a quarter turn about the x axis.
  std::vector<FigurePlacement> placements(3);
  placements[0].At = {120.5, -8, 33.25};
  placements[0].Turn = 30;
  placements[1].Turn = 287.5;
  placements[2].At = {-40, 0, 0};
  placements[2].Rotation = std::array<Extended, 9>{1, 0, 0, 0, 0, -1, 0, 1, 0};
  for (const FigurePlacement& placement : placements) {
    FigureChoices choices = DefaultChoices();
    // A turned arm gives the figure lines whose own matrices are not the identity, so the matrix
    // product below is tested and not only the position.
    choices.Angles[SlotRightArm] = 4500000;
    // The text at the origin has to be made before the placement is set on the same choices; the
    // two texts then differ by the placement alone.
    const std::string origin = ChoicesText(choices, nullptr);
    choices.Placement = placement;
    const std::string placed = ChoicesText(choices, nullptr);
    const std::string referenceLine = SubmodelReference("rider.ldr", placement);
    const LineTokens reference = TokenizeLine(referenceLine);
    std::array<Extended, 12> r{};
    // Tokens 0 and 1 are the line type and the colour. The twelve numbers after them land in r as
    // the position in 0 to 2 and the matrix, row by row, in 3 to 11; token 14 is the file name.
    for (int k = 0; k < 12; ++k) TryParseFloat(reference.Tokens[static_cast<std::size_t>(2 + k)], r[static_cast<std::size_t>(k)]);
    std::size_t a = 0, b = 0;
    // The two texts are walked in step, line against line, so the placement must not change the
    // order of the lines. The last line needs its CRLF as well: without it find gives npos, and
    // adding 2 wraps round to 1 instead of ending the loop.
    while (a < origin.size()) {
      const std::size_t ea = origin.find("\r\n", a), eb = placed.find("\r\n", b);
      const LineTokens lo = TokenizeLine(std::string_view(origin).substr(a, ea - a));
      const LineTokens lp = TokenizeLine(std::string_view(placed).substr(b, eb - b));
      a = ea + 2;
      b = eb + 2;
      std::array<Extended, 12> o{}, p{};
      for (int k = 0; k < 12; ++k) {
        TryParseFloat(lo.Tokens[static_cast<std::size_t>(2 + k)], o[static_cast<std::size_t>(k)]);
        TryParseFloat(lp.Tokens[static_cast<std::size_t>(2 + k)], p[static_cast<std::size_t>(k)]);
      }
      // position: R o + t; matrix: R M.
      for (int row = 0; row < 3; ++row) {
        Extended at = r[static_cast<std::size_t>(row)];
        // For row 1, the y coordinate, this adds r[6], r[7] and r[8] times the line's x, y and z
        // to r[1].
        for (int c = 0; c < 3; ++c) at += r[static_cast<std::size_t>(3 + row * 3 + c)] * o[static_cast<std::size_t>(c)];
        // Positions get ten times the slack of matrix cells, because the rounding of a matrix
        // number is multiplied by the part's distance from the figure's origin.
        EXPECT_NEAR(static_cast<double>(at), static_cast<double>(p[static_cast<std::size_t>(row)]), 0.02) << lp.Tokens[14];
        for (int col = 0; col < 3; ++col) {
          // Row of the reference times column of the line's own matrix. The order matters: the
          // part is turned within the figure first, and the figure as a whole after that.
          Extended cell = 0;
          for (int c = 0; c < 3; ++c)
            cell += r[static_cast<std::size_t>(3 + row * 3 + c)] * o[static_cast<std::size_t>(3 + c * 3 + col)];
          EXPECT_NEAR(static_cast<double>(cell), static_cast<double>(p[static_cast<std::size_t>(3 + row * 3 + col)]), 0.002);
        }
      }
    }
  }
}

}  // namespace
}  // namespace pawnsmith
