// pawnsmith figure --at, --turn and --submodel: a figure composed where it stands, listed with
// the options that stand it there again, the values refused, and a figure printed as the
// submodel of a document.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ldraw/LineTokens.h"
#include "ldraw/NumberText.h"
#include "tests/app/CommandRunner.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using test::RunFigure;

// Runs the figure command through RunFigure and judges it by exit code, output and error text.
// Placement is checked by parsing the printed lines into numbers and comparing them with a matrix
// product, the other tests compare text. The fixture supplies a folder for documents, so that what
// one run prints can be written out and read back by the next with --from. Exit code 2 stands for
// an option value refused, 1 for a submodel name the document already has.
const std::string kCatalogue = PAWNSMITH_SHIPPED_MINIPART;

// Uses EXPECT because ASSERT needs a function that returns void. A failed run is therefore
// recorded with its error text, and the caller still gets whatever was printed.
std::string Figure(const std::vector<std::string>& options) {
  const auto result = RunFigure(options);
  EXPECT_EQ(result.code, 0) << result.err;
  return result.out;
}

// Splits the text at CRLF and keeps twelve numbers a line: the position in 0 to 2, the matrix row
// by row in 3 to 11. The text must be reference lines of at least fourteen tokens, each ended by
// CRLF, as neither is checked here.
std::vector<std::array<Extended, 12>> Numbers(const std::string& text) {
  std::vector<std::array<Extended, 12>> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    const LineTokens tokens = TokenizeLine(line);
    std::array<Extended, 12> n{};
    // Tokens 0 and 1 are the line type and the colour, so the numbers start at token 2.
    for (int k = 0; k < 12; ++k) TryParseFloat(tokens.Tokens[static_cast<std::size_t>(2 + k)], n[static_cast<std::size_t>(k)]);
    lines.push_back(n);
  }
  return lines;
}

class FigurePlacementTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name in the path keeps the tests of this fixture out of each other's files.
    folder_ = fs::temp_directory_path() / ("pawnsmith-placement-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // Binary mode keeps CRLF as it is on Windows too. The unnamed stream closes at the end of this
    // statement, so the file is complete before its path is handed to the command.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path folder_;
};

// Each line of the figure stood in place is the figure's own line turned and moved, within the
// rounding of the lines: the turn as the rows of a matrix, worked out here.
TEST_F(FigurePlacementTest, AtAndTurnMoveEveryLineAlike) {
  struct Case {
    std::vector<std::string> Options;
    // Row by row: the cell at row r, column k is Rows[r * 3 + k].
    std::array<Extended, 9> Rows;
    std::array<Extended, 3> At;
  };
  const Extended c30 = std::cos(30 * 3.14159265358979323846L / 180), s30 = std::sin(30 * 3.14159265358979323846L / 180);
  const std::vector<Case> cases{
      {{"--at", "10,-24,30.5"}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {10, -24, 30.5}},
      {{"--turn", "30"}, {c30, 0, -s30, 0, 1, 0, s30, 0, c30}, {0, 0, 0}},
      {{"--turn", "-30", "--at", "0,0,100"}, {c30, 0, s30, 0, 1, 0, -s30, 0, c30}, {0, 0, 100}},
      {{"--turn=1,0,0,0,0,-1,0,1,0"}, {1, 0, 0, 0, 0, -1, 0, 1, 0}, {0, 0, 0}},
  };
  // Bent joints give some lines a matrix other than the identity, so a product taken in the wrong
  // order would show.
  const std::vector<std::string> pose{"--angle", "right-arm=45", "--angle", "hips=20", "--angle", "left-leg=10"};
  const auto origin = Numbers(Figure(pose));
  for (const Case& c : cases) {
    // The last case writes option and value as one argument, so there may be no second one to
    // name.
    SCOPED_TRACE(c.Options[0] + " " + (c.Options.size() > 1 ? c.Options[1] : ""));
    std::vector<std::string> options = pose;
    options.insert(options.end(), c.Options.begin(), c.Options.end());
    const auto placed = Numbers(Figure(options));
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same l.
    ASSERT_EQ(placed.size(), origin.size());
    for (std::size_t l = 0; l < placed.size(); ++l)
      for (int row = 0; row < 3; ++row) {
        Extended at = c.At[static_cast<std::size_t>(row)];
        // Turn first, then move. With the turn 1,0,0,0,0,-1,0,1,0 the point (1, 2, 3) goes to (1,
        // -3, 2).
        for (int k = 0; k < 3; ++k) at += c.Rows[static_cast<std::size_t>(row * 3 + k)] * origin[l][static_cast<std::size_t>(k)];
        EXPECT_NEAR(static_cast<double>(placed[l][static_cast<std::size_t>(row)]), static_cast<double>(at), 0.02);
        for (int col = 0; col < 3; ++col) {
          // One cell of the turn times the line's own matrix, the turn on the left. The line's
          // cell at row 1, column 2 is number 3 + 3 + 2 = 8.
          Extended cell = 0;
          for (int k = 0; k < 3; ++k)
            cell += c.Rows[static_cast<std::size_t>(row * 3 + k)] * origin[l][static_cast<std::size_t>(3 + k * 3 + col)];
          EXPECT_NEAR(static_cast<double>(placed[l][static_cast<std::size_t>(3 + row * 3 + col)]), static_cast<double>(cell), 0.002);
        }
      }
  }
}

// --list gives the options that stand a figure where it stands; composing with them gives its
// lines back byte for byte.
TEST_F(FigurePlacementTest, TheListStandsAFigureWhereItStands) {
  // Each placement must begin with --at and its value, because placement[1] is looked up after
  // "--at " in the list below.
  for (const std::vector<std::string>& placement :
       {std::vector<std::string>{"--at", "120,-8,33.25", "--turn", "287.5"},
        std::vector<std::string>{"--at", "-40,0,0", "--turn", "0,0,1,1,0,0,0,1,0"}, std::vector<std::string>{"--at", "5,6,7"}}) {
    SCOPED_TRACE(placement[1]);
    std::vector<std::string> options{"--config", kCatalogue, "--part", "right-tool=3959", "--angle", "head=15"};
    options.insert(options.end(), placement.begin(), placement.end());
    const std::string figure = Figure(options);
    const std::string path = Write("placed.ldr", "0 castle\r\n" + figure);
    const auto list = RunFigure({"--config", kCatalogue, "--from", path, "--list"});
    ASSERT_EQ(list.code, 0) << list.err;
    const std::string prefix = "figure 1: lines 2-";
    ASSERT_EQ(list.out.rfind(prefix, 0), 0u) << list.out;
    // The options run from the second ": " to the end of the line. The search starts behind the
    // prefix, as "figure 1: " holds a ": " of its own.
    const std::string remake = list.out.substr(list.out.find(": ", prefix.size()) + 2, list.out.find('\n') - list.out.find(": ", prefix.size()) - 2);
    EXPECT_NE(remake.find("--at " + placement[1]), std::string::npos) << remake;
    std::vector<std::string> again{"--config", kCatalogue};
    // Cuts at single spaces with no regard to quotes, so this works only while no listed value
    // holds a space.
    for (std::size_t at = 0; at < remake.size();) {
      const std::size_t space = remake.find(' ', at);
      again.push_back(remake.substr(at, space == std::string::npos ? std::string::npos : space - at));
      at = space == std::string::npos ? remake.size() : space + 1;
    }
    EXPECT_EQ(Figure(again), figure);
  }
}

TEST_F(FigurePlacementTest, ValuesThatStandNoFigureAreUsageErrors) {
  // Each entry fails one check. In the right angle case the second row has length sqrt(0.25 +
  // 0.749956), about 0.99998, so it is the product of 0.5 with row 1 that gives it away. The
  // mirror case has rows of length 1 at right angles, but a determinant of -1.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--at", "1,2"}, "--at takes X,Y,Z"},
      {{"--at", "1,x,3"}, "\"x\" is not a finite number"},
      {{"--at", "1,1e5000,3"}, "is not a finite number"},
      {{"--turn", "400"}, "outside -360 to 360"},
      {{"--turn", "12.123456"}, "more than five decimals"},
      {{"--turn", "ten"}, "not a number of degrees"},
      {{"--turn", "1,0,0,0,1,0,0,0"}, "--turn takes DEGREES or nine numbers"},
      {{"--turn", "1,0,0,0,1,0,0,0,-1"}, "mirror"},
      {{"--turn", "2,0,0,0,1,0,0,0,1"}, "row 1 is not of length 1"},
      {{"--turn", "1,0,0,0.5,0.866,0,0,0,1"}, "not at right angles"},
      {{"--submodel", ""}, "needs a name"},
      {{"--submodel", "a\tb"}, "control character"},
  };
  for (const auto& [options, message] : cases) {
    SCOPED_TRACE(options[0] + " " + options[1]);
    const auto result = RunFigure(options);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// --submodel prints the document "Create" gives: a new one of the submodel alone, or FILE with
// the figure's lines moved into a section of its own; that figure is then listed by its name,
// and a name FILE has is refused with nothing printed.
TEST_F(FigurePlacementTest, SubmodelsArePrintedAsTheDocumentCreateGives) {
  const auto alone = RunFigure({"--submodel", "rider", "--at", "10,0,-20"});
  ASSERT_EQ(alone.code, 0) << alone.err;
  // rfind from position 0 matches only at the start, so the figure's own lines after the header
  // are not compared. The placement has moved to the reference line.
  EXPECT_EQ(alone.out.rfind("0 FILE model.ldr\r\n1 16 10 0 -20 1 0 0 0 1 0 0 0 1 rider.ldr\r\n0 FILE rider.ldr\r\n", 0), 0u) << alone.out;

  const std::string figure = Figure({"--config", kCatalogue, "--turn", "90", "--at", "0,0,50"});
  const std::string path = Write("castle.ldr", "0 Name: castle.ldr\r\n" + figure + "0 STEP\r\n");
  const auto written = RunFigure({"--config", kCatalogue, "--from", path, "--submodel", "guard"});
  ASSERT_EQ(written.code, 0) << written.err;
  // A turn of 90 has cosine 0 and sine 1, hence the rows 0 0 -1, 0 1 0 and 1 0 0. The STEP line
  // must stay behind the reference that replaces the figure.
  EXPECT_EQ(written.out.rfind("0 FILE castle.ldr\r\n0 Name: castle.ldr\r\n1 16 0 0 50 0 0 -1 0 1 0 1 0 0 guard.ldr\r\n0 STEP\r\n", 0), 0u)
      << written.out;
  const std::string mpd = Write("castle.mpd", written.out);
  const auto list = RunFigure({"--config", kCatalogue, "--from", mpd, "--list"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("(the submodel \"guard.ldr\")"), std::string::npos) << list.out;

  // The name is given without its extension and still clashes with the section castle.ldr.
  const auto taken = RunFigure({"--config", kCatalogue, "--from", mpd, "--submodel", "castle", "--figure", "1"});
  EXPECT_EQ(taken.code, 1);
  EXPECT_NE(taken.err.find("already"), std::string::npos) << taken.err;
  EXPECT_EQ(taken.out, "");
}

}  // namespace
}  // namespace pawnsmith
