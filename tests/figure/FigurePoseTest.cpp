/*
 * Poses a minifigure through GenerateFigure and checks both the text it writes and the matrix it
 * leaves in the slots. The fixture holds the figure, and a test changes parts, flags or
 * instructions on it, calls Generate with the angles, and then reads the slots. That order
 * matters, because placing the parts and swapping the standard arms happen during generation.
 * Expected matrices are written out by hand with the position in the last column, so a child's
 * placement is its parent's matrix times its own.
 */
#include <string>

#include <gtest/gtest.h>

#include "figure/DATMinifig.h"
#include "figure/PoseAngles.h"
#include "base/Errors.h"
#include "tests/figure/ReferenceMatrix.h"

namespace pawnsmith {
namespace {

using test::ExpectPlacement;
using test::FromLDraw;
using test::FromRows;
using test::M4;

constexpr double Exact = 1e-12;
constexpr double About = 1e-4;  // the expected values are given to about five digits
// A right angle leaves a few millionths from the 32-bit half angle of the rotation.
constexpr double Turned = 1e-5;

const M4 IdentityAt(long double x, long double y, long double z) {
  return test::Translation(x, y, z);
}

// GoogleTest builds a new fixture object for every test, so parts, colours and instructions set in
// one test do not reach the next.
class FigurePoseTest : public testing::Test {
protected:
  // The returned text may be ignored: the call also leaves the computed placements in the figure's
  // slots, which is what most tests here read afterwards.
  std::string Generate(const PoseAngles& angles = {}) {
    std::string text;
    figure.GenerateFigure(text, angles);
    return text;
  }

  TDATMinifig figure;
};

TEST_F(FigurePoseTest, NewFigureGivesTheNineDefaultLines) {
  // The lines follow slot order: 2, 4, 5, 6, 8, 9, 11, 12, 14. The comparison is of whole text, so
  // it also fixes the rounding (the arm's 15.552 is written 15.55, 0.985193 as 0.985), the two
  // spaces before the name and the CRLF after every line.
  const std::string expected =
      "1 14 0 -68 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT\r\n"
      "1 16 0 -44 0 1 0 0 0 1 0 0 0 1  973.DAT\r\n"
      "1 16 15.55 -35 0 0.985 0.171 0 -0.171 0.985 0 0 0 1  981.DAT\r\n"
      "1 14 23.67 -17.46 -9.61 0.985 0.121 -0.121 -0.171 0.697 -0.697 0 0.707 0.707  983.DAT\r\n"
      "1 16 -15.55 -36 0 0.985 -0.171 0 0.171 0.985 0 0 0 1  982.DAT\r\n"
      "1 14 -23.67 -18.46 -9.61 0.985 -0.121 0.121 0.171 0.697 -0.697 0 0.707 0.707  983.DAT\r\n"
      "1 16 0 -12 0 1 0 0 0 1 0 0 0 1  970.DAT\r\n"
      "1 16 0 0 0 1 0 0 0 1 0 0 0 1  972.DAT\r\n"
      "1 16 0 0 0 1 0 0 0 1 0 0 0 1  971.DAT\r\n";
  EXPECT_EQ(Generate(), expected);
}

struct ZeroPosePlacement {
  int slot;
  M4 placement;
  double tolerance;
};

TEST_F(FigurePoseTest, AllAnglesZeroWithNewParts) {
  Generate();
  // Slots 0, 1, 3, 13 and 15 hold placeholders in a new figure and write no line, yet they are
  // placed all the same. The hand rows are the arm's rotation times a tilt about x: 0.171448 *
  // 0.707071 gives the 0.121226 in the first row.
  const ZeroPosePlacement cases[] = {
      {0, IdentityAt(0, -68, 0), Exact},
      {1, IdentityAt(0, -68, 0), Exact},
      {2, IdentityAt(0, -68, 0), Exact},
      {3, IdentityAt(0, 0, 0), Exact},
      {4, IdentityAt(0, -44, 0), Exact},
      {11, IdentityAt(0, -12, 0), Exact},
      {12, IdentityAt(0, 0, 0), Exact},
      {14, IdentityAt(0, 0, 0), Exact},
      {13, IdentityAt(11, 28, 1), Exact},
      {15, IdentityAt(-11, 28, 1), Exact},
      {5, FromLDraw({15.552L, -35, 0, 0.985193L, 0.171448L, 0, -0.171448L, 0.985193L, 0, 0, 0, 1}),
       Exact},
      {8, FromLDraw({-15.552L, -36, 0, 0.985193L, -0.171448L, 0, 0.171448L, 0.985193L, 0, 0, 0, 1}),
       Exact},
      {6, FromRows({23.6696L, -17.459L, -9.612L}, {{{0.985193L, 0.121226L, -0.121226L},
                                                    {-0.171448L, 0.696601L, -0.696601L},
                                                    {0, 0.707071L, 0.707071L}}}),
       About},
      {9, FromRows({-23.6696L, -18.459L, -9.612L}, {{{0.985193L, -0.121226L, 0.121226L},
                                                     {0.171448L, 0.696601L, -0.696601L},
                                                     {0, 0.707071L, 0.707071L}}}),
       About},
  };
  for (const ZeroPosePlacement& c : cases)
    ExpectPlacement(figure.Slot(c.slot), c.placement, c.tolerance,
                    ("slot " + std::to_string(c.slot)).c_str());
}

TEST_F(FigurePoseTest, AllAnglesZeroWithOldParts) {
  // Set before Generate, since generation reads the flag to choose both the arm parts and their
  // mounts.
  figure.UseOldParts = true;
  Generate();
  ExpectPlacement(figure.Slot(5),
                  FromRows({-0.0036L, -36.0077L, 0}, {{{1.00048L, 0, 0}, {0, 1.00048L, 0}, {0, 0, 1}}}),
                  About, "left arm");
  // The old arm's matrix carries a scale of 1.00048, and the hand inherits it: 0.707 * 1.00048
  // gives 0.707339.
  ExpectPlacement(figure.Slot(6),
                  FromRows({23.0074L, -15.9981L, -15.5L},
                           {{{0, 0, 1.00048L}, {-0.707339L, 0.707339L, 0}, {0.707L, 0.707L, 0}}}),
                  About, "left hand");
}

// Names as SubPart() returns them after generation: upper case and without the extension, so
// "3819px1.dat" is expected as "3819PX1".
struct ArmParts {
  bool useOldParts;
  const char* leftArm;
  const char* leftHand;
  const char* rightArm;
  const char* rightHand;
};

// A standard arm or hand, under any of its names, follows UseOldParts; a chosen one stays, and
// puts its side on the new arm set even with UseOldParts.
TEST_F(FigurePoseTest, StandardArmsAndHandsFollowUseOldPartsAndChosenOnesStay) {
  struct Case {
    bool useOldParts;
    const char* held[4];  // left arm, left hand, right arm, right hand
    ArmParts worn;
  };
  // An empty arm slot counts as standard too: in the fourth case the right arm starts empty and
  // ends as 982. The torso differs, as an empty one stays empty.
  const Case cases[] = {
      {false, {"976.dat", "977.dat", "975.dat", "977.dat"}, {false, "981", "983", "982", "983"}},
      {true, {"981.dat", "983.dat", "982.dat", "983.dat"}, {true, "976", "977", "975", "977"}},
      {true, {"3819.dat", "3820.dat", "3818.dat", "3820.dat"}, {true, "976", "977", "975", "977"}},
      {false, {"3819px1.dat", "2531.dat", "", "983.dat"}, {false, "3819PX1", "2531", "982", "983"}},
      // A chosen hook on the left: the left side takes the new set, the right stays old.
      {true, {"976.dat", "2531.dat", "975.dat", "977.dat"}, {true, "981", "2531", "975", "977"}},
  };
  // One figure serves all the cases and generation rewrites its arm parts, so every case sets all
  // four slots and the flag again.
  for (const Case& c : cases) {
    const int slots[] = {5, 6, 8, 9};
    for (int i = 0; i < 4; ++i) figure.Slot(slots[i]).SetSubPart(c.held[i]);
    figure.UseOldParts = c.useOldParts;
    Generate();
    EXPECT_EQ(figure.Slot(5).SubPart(), c.worn.leftArm);
    EXPECT_EQ(figure.Slot(6).SubPart(), c.worn.leftHand);
    EXPECT_EQ(figure.Slot(8).SubPart(), c.worn.rightArm);
    EXPECT_EQ(figure.Slot(9).SubPart(), c.worn.rightHand);
  }
}

// A chosen hand sits where the standard new hand does; the hip accessory where the hips do.
TEST_F(FigurePoseTest, AChosenHandAndTheHipAccessoryTakeTheirSlotsPlacement) {
  // The line up to its part name: type, colour and placement.
  const auto placed = [&](int slot) {
    // The name is cut off because the parts compared differ. The last double space stands just
    // before it, so "... 0 0 1  970.DAT" becomes "... 0 0 1".
    const std::string line = figure.Slot(slot).GetLineText();
    return line.substr(0, line.rfind("  "));
  };
  Generate({.LArmAngle = 30, .LHandAngle = 20, .HipsAngle = 10});
  const std::string hand = placed(SlotLeftHand);
  const std::string hips = placed(SlotHips);
  figure.Slot(SlotLeftHand).SetSubPart("2531.dat");
  figure.Slot(SlotHipAccessory).SetSubPart("3001.dat");
  // The colour is part of the compared text, so it has to match before the two placements can be
  // compared as strings.
  figure.Slot(SlotHipAccessory).Color = figure.Slot(SlotHips).Color;
  Generate({.LArmAngle = 30, .LHandAngle = 20, .HipsAngle = 10});
  EXPECT_EQ(placed(SlotLeftHand), hand);
  EXPECT_EQ(placed(SlotHipAccessory), hips);
}

TEST_F(FigurePoseTest, HipsTurnTheUpperBodyButNotTheLegs) {
  Generate({.HipsAngle = 90});
  // A quarter turn about x takes (x, y, z) to (x, -z, y), so the torso's resting (0, -44, 0) lands
  // on (0, 0, -44).
  const std::array<std::array<long double, 3>, 3> tilted{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
  ExpectPlacement(figure.Slot(4), FromRows({0, 0, -44}, tilted), Turned, "torso");
  ExpectPlacement(figure.Slot(11), FromRows({0, 0, -12}, tilted), Turned, "hips");
  ExpectPlacement(figure.Slot(2), FromRows({0, 0, -68}, tilted), Turned, "head");
  ExpectPlacement(figure.Slot(12), IdentityAt(0, 0, 0), Exact, "left leg");
  ExpectPlacement(figure.Slot(14), IdentityAt(0, 0, 0), Exact, "right leg");
}

TEST_F(FigurePoseTest, HeadAngleTurnsHeadHeadgearAndAccessory) {
  Generate({.HeadAngle = 90});
  // The turn is about the vertical axis through the head, so the position stays at (0, -68, 0) and
  // just the rotation cells change.
  for (int slot : {0, 1, 2})
    ExpectPlacement(figure.Slot(slot), FromRows({0, -68, 0}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}),
                    Turned, ("slot " + std::to_string(slot)).c_str());
}

TEST_F(FigurePoseTest, LegAngleTurnsLegAndFootwear) {
  Generate({.LLegAngle = 90});
  ExpectPlacement(figure.Slot(12), FromRows({0, 0, 0}, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}), Turned,
                  "left leg");
  // The footwear rests at (11, 28, 1) and swings with the leg about the origin: y becomes -1 and z
  // becomes 28.
  EXPECT_NEAR(static_cast<double>(figure.Slot(13).X()), 11, Turned);
  EXPECT_NEAR(static_cast<double>(figure.Slot(13).Y()), -1, Turned);
  EXPECT_NEAR(static_cast<double>(figure.Slot(13).Z()), 28, Turned);
}

TEST_F(FigurePoseTest, ArmAngleTurnsTheArmAboutItsMount) {
  Generate({.LArmAngle = 90});
  // The turn is applied inside the mount, about the arm's own x axis. The first column and the
  // position therefore stay as they are at rest, while the second column becomes the old third and
  // the third the old second negated.
  ExpectPlacement(figure.Slot(5),
                  FromRows({15.552L, -35, 0}, {{{0.985193L, 0, -0.171448L},
                                                {-0.171448L, 0, -0.985193L},
                                                {0, 1, 0}}}),
                  Turned, "left arm");
}

TEST_F(FigurePoseTest, ToolFollowsTheHand) {
  figure.PlaceTool("3959", 'l', 0, "");
  figure.PlaceTool("3959", 'r', 0, "");
  Generate({.LArmAngle = 30, .LHandAngle = 20, .RArmAngle = 40, .RHandAngle = 10, .HipsAngle = 15});
  // With no instruction and no turn, a tool is the grip tilt inside its hand.
  const M4 grip = FromLDraw({0, 0, 0, 1, 0, 0, 0, 0.968148L, -0.25038L, 0, 0.25038L, 0.968148L});
  for (auto [hand, tool] : {std::pair{6, 7}, std::pair{9, 10}}) {
    // Starting from the hand's computed matrix keeps the rounding of its rotations out of the
    // comparison, which allows 1e-9 here instead of Turned.
    M4 handPlacement{};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) handPlacement[r][c] = figure.Slot(hand).Matrix(r, c);
    // The operator is named in full because M4 is an alias of std::array: argument-dependent
    // lookup searches std, not the test namespace. The grip must be the right-hand factor, as it
    // is given in the hand's axes.
    ExpectPlacement(figure.Slot(tool), test::operator*(handPlacement, grip), 1e-9,
                    ("slot " + std::to_string(tool)).c_str());
  }
}

TEST_F(FigurePoseTest, NeckwearHeadOffsetComesAfterTheHipsTilt) {
  // The resting head (0, -68, 0) is tilted to (0, 0, -68) first, and the offset of -2 in y then
  // gives (0, -2, -68).
  figure.PlaceNeckwear("3840", "th,0,-2,0");
  Generate({.HipsAngle = 90});
  // Offset before the tilt would put the head at (0, 0, -70).
  EXPECT_NEAR(static_cast<double>(figure.Slot(2).Y()), -2, Turned);
  EXPECT_NEAR(static_cast<double>(figure.Slot(2).Z()), -68, Turned);
}

TEST_F(FigurePoseTest, EmptyAndPlaceholderSlotsGiveNoLine) {
  figure.Slot(4).SetSubPart("");
  // SetSubPart drops the extension and raises the case, so this becomes the placeholder name
  // DUMMY.
  figure.Slot(11).SetSubPart("dummy.dat");
  const std::string text = Generate();
  EXPECT_EQ(text.find("973.DAT"), std::string::npos);
  EXPECT_EQ(text.find("DUMMY"), std::string::npos);
  EXPECT_EQ(text.find("970.DAT"), std::string::npos);
  // Guards against passing on an empty text, in which the searches above would find nothing
  // either.
  EXPECT_NE(text.find("3626BP01.DAT"), std::string::npos);
}

TEST_F(FigurePoseTest, PlacementsNeverAccumulateAndColoursAreReadEachTime) {
  const PoseAngles angles{.HatAngle = 10, .HeadAngle = 33.5f, .LArmAngle = 12, .RHandAngle = 7,
                          .HipsAngle = 5, .LFootAngle = 3};
  const std::string first = Generate(angles);
  // The same figure is posed twice, so a placement built on the previous matrix instead of from
  // the start would change the text.
  EXPECT_EQ(Generate(angles), first);

  figure.Slot(4).Color = 4;
  const std::string recoloured = Generate(angles);
  EXPECT_NE(recoloured, first);
  std::string expected = first;
  // The head is the sole part written before the torso in this figure, so the torso's line starts
  // right after the first CRLF.
  const std::size_t torso = expected.find("\r\n") + 2;
  // Fatal on purpose: the replacement below is meaningless unless the five characters here are the
  // torso's type and colour.
  ASSERT_EQ(expected.compare(torso, 5, "1 16 "), 0);
  expected.replace(torso, 5, "1 4 ");
  EXPECT_EQ(recoloured, expected);
}

TEST_F(FigurePoseTest, FaultyRememberedInstructionEndsEveryComputationAndKeepsTheText) {
  std::string text = "previous";
  // The call fails, but the figure still remembers the instruction, and that is what makes the
  // later computations fail.
  EXPECT_THROW(figure.PlaceTool("3959", 'r', 0, "x,abc"), EConvertError);
  // The second attempt shows that a failed computation does not clear the instruction, and the
  // text the caller passed in survives both.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(figure.GenerateFigure(text, PoseAngles{}), EConvertError);
    EXPECT_EQ(text, "previous");
  }
}

}  // namespace
}  // namespace pawnsmith
