// pawnsmith figure --config: the figure the dialog would make from a MiniPart.ini, checked
// against the same figure spelled out with --color and --instruction.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/CommandRunner.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

using Arguments = std::vector<std::string>;
using test::RunFigure;

// The folder comes from a macro that has to expand to a string the std::string constructor
// accepts.
const std::string kFixture = std::string(PAWNSMITH_APP_FIXTURES) + "/CatalogueMiniPart.ini";

// The fixture's colour defaults as options: hat 72, torso 4, hips and legs 1, head and hands
// 14, the rest 0.
const Arguments kFixtureColors{
    "--color", "hat-accessory=0", "--color", "hat=72",         "--color", "head=14",
    "--color", "neckwear=0",      "--color", "torso=4",        "--color", "left-arm=0",
    "--color", "left-hand=14",    "--color", "left-tool=0",    "--color", "right-arm=0",
    "--color", "right-hand=14",   "--color", "right-tool=0",   "--color", "hips=1",
    "--color", "left-leg=1",      "--color", "left-footwear=0", "--color", "right-leg=1",
    "--color", "right-footwear=0"};

// Takes the first list by value, so the shared constants stay unchanged. The second list goes
// last, which matters because a later option for the same slot overrides an earlier one.
Arguments Join(Arguments a, const Arguments& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed run
// the caller still gets the output and goes on comparing.
std::string Figure(const Arguments& arguments) {
  const auto result = RunFigure(arguments);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  return result.out;
}

// One figure described twice: once leaning on the configuration file, once with everything the
// file would supply written out as options.
struct Equivalence {
  const char* Name;
  Arguments WithConfig;  // after --config FILE
  Arguments Spelled;     // after the fixture's colours, without --config
};

class FigureConfigTest : public testing::TestWithParam<Equivalence> {};

TEST_P(FigureConfigTest, MakesTheFigureTheFileDescribes) {
  const Equivalence& c = GetParam();
  const std::string withConfig = Figure(Join({"--config", kFixture}, c.WithConfig));
  EXPECT_EQ(withConfig, Figure(Join(kFixtureColors, c.Spelled)));
  // Two empty outputs would be equal too, so equality alone does not show that a figure was made.
  EXPECT_FALSE(withConfig.empty());
}

// In the colour case torso=15 follows the default 4 on both sides, so 15 has to win. In
// AHatStringGivenWins only the hat's string is replaced by v,-10,3; the accessory still takes
// v,-4,2 from the file, so the two strings are settled separately.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureConfigTest,
    testing::Values(
        Equivalence{"ColourDefaults", {}, {}},
        Equivalence{"ColoursGivenApplyAfterTheDefaults",
                    {"--color", "torso=15", "--color", "head=1"},
                    {"--color", "torso=15", "--color", "head=1"}},
        Equivalence{"ToolInstructionsFromTheFile",
                    {"--part", "right-tool=3959", "--part", "left-tool=3841.DAT"},
                    {"--part", "right-tool=3959", "--instruction", "right-tool=x,90", "--part",
                     "left-tool=3841.DAT", "--instruction", "left-tool=rx,45"}},
        Equivalence{"AnInstructionGivenWins",
                    {"--part", "right-tool=3959", "--instruction", "right-tool=z,30"},
                    {"--part", "right-tool=3959", "--instruction", "right-tool=z,30"}},
        Equivalence{"NeckwearInstructionFromTheFile", {"--part", "neckwear=3838.dat"},
                    {"--part", "neckwear=3838.dat", "--instruction", "neckwear=th,0,-1,0"}},
        Equivalence{"AccessoryPlacedByTheNamedHat",
                    {"--part", "hat-accessory=2447", "--part", "hat=2446"},
                    {"--part", "hat-accessory=2447", "--part", "hat=2446", "--instruction",
                     "hat-accessory=f,0,0,-10", "--instruction", "hat=f,0,-4,-10"}},
        Equivalence{"AHatStringGivenWins",
                    {"--part", "hat=3844", "--part", "hat-accessory=4498", "--instruction",
                     "hat=v,-10,3"},
                    {"--part", "hat=3844", "--part", "hat-accessory=4498", "--instruction",
                     "hat-accessory=v,-4,2", "--instruction", "hat=v,-10,3"}},
        Equivalence{"APartTheFileDoesNotPlaceHasNoInstruction", {"--part", "right-tool=3837"},
                    {"--part", "right-tool=3837"}}),
    [](const testing::TestParamInfo<Equivalence>& info) { return std::string(info.param.Name); });

TEST(FigureConfig, TheFileChangesTheFigure) {
  // Guards the equivalences above against options that change nothing.
  EXPECT_NE(Figure({"--config", kFixture}), Figure({}));
  // The file turns this tool by x,90. Comparing with x,0 shows that the instruction itself was
  // applied, not merely that the part or the colours changed.
  EXPECT_NE(Figure({"--config", kFixture, "--part", "right-tool=3959"}),
            Figure({"--config", kFixture, "--part", "right-tool=3959", "--instruction",
                    "right-tool=x,0"}));
}

// Exit code 1, since the options are well formed and it is the file that gives the hat no place
// for an accessory. Without --config an accessory lacking the hat's string is a usage error with
// code 2.
TEST(FigureConfig, AnAccessoryNeedsAHatThatCarriesOne) {
  for (const Arguments& arguments :
       {Arguments{"--part", "hat-accessory=2447"},                      // the figure's own: none
        Arguments{"--part", "hat=3624", "--part", "hat-accessory=2447"},  // "Y"
        Arguments{"--part", "hat=3001", "--part", "hat-accessory=2447"}}) {  // not listed
    const auto result = RunFigure(Join({"--config", kFixture}, arguments));
    // The value of the first option differs in all three lists, so it is enough to identify the
    // failing one.
    EXPECT_EQ(result.code, 1) << arguments[1];
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("carries no accessory"), std::string::npos) << result.err;
  }
}

// What goes wrong with the file or its content gives 1; leaving out the file name gives 2.
TEST(FigureConfig, AnUnreadableFileOrAFaultyDefaultExitsWith1) {
  test::TempFolder folder;
  const auto missing = RunFigure({"--config", (folder / "absent.ini").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("absent.ini"), std::string::npos) << missing.err;

  // The key is present with an empty value, which must be reported as a faulty number and not pass
  // as an absent default.
  test::WriteTextFile(folder / "MiniPart.ini", "[Color Defaults]\nLegs=\n");
  const auto faulty = RunFigure({"--config", (folder / "MiniPart.ini").string()});
  EXPECT_EQ(faulty.code, 1);
  EXPECT_EQ(faulty.out, "");
  EXPECT_NE(faulty.err.find("'' is not a valid integer value"), std::string::npos) << faulty.err;
  // The message has to name the key as well, since the quoted value '' alone would not lead a user
  // to the faulty entry.
  EXPECT_NE(faulty.err.find("\"Legs\""), std::string::npos) << faulty.err;

  const auto usage = RunFigure({"--config"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_NE(usage.err.find("--config needs a value"), std::string::npos) << usage.err;
}

}  // namespace
}  // namespace pawnsmith
