/*
 * Checks where tools, neckwear and headgear accessories end up when a figure reads their placement
 * instructions. Tests call a Place method and compare a slot's matrix with one built from the
 * reference helpers: slot 7 is the left tool, 10 the right one, 3 the neckwear, 0 the accessory.
 * Instructions are remembered, so state carries over between calls on one figure, and the
 * table-driven tests build a fresh figure per row. The error tests pin down both the message and
 * what survives a throw.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "figure/DATMinifig.h"
#include "figure/InstructionWords.h"
#include "base/Errors.h"
#include "tests/figure/ReferenceMatrix.h"

namespace pawnsmith {
namespace {

using test::ExpectPlacement;
using test::FromLDraw;
using test::FromRows;
using test::M4;
using test::Rx;
using test::Ry;
using test::Rz;
using test::Translation;
using test::operator*;

// A tilt of about 14.5 degrees about x (cosine 0.968148, sine 0.25038). The first three numbers
// are the position, the other nine the rotation, row by row.
const M4 GripTilt = FromLDraw({0, 0, 0, 1, 0, 0, 0, 0.968148L, -0.25038L, 0, 0.25038L, 0.968148L});

class AttachmentPlacementTest : public testing::Test {
protected:
  // Resets only the matrices. Parts and remembered instructions stay, so a test can place again
  // with an empty instruction and see the old one applied from identity.
  void ResetPlacements() {
    for (int slot = 0; slot < 16; ++slot) figure.Slot(slot).Matrix = TDATMatrix::Identity();
  }
  TDATMinifig figure;
};

// Edge cases of a tool in the new hand with no instruction or a single offset.
TEST_F(AttachmentPlacementTest, ToolInTheNewHand) {
  struct Case {
    const char* instruction;
    float angle;
    M4 placement;
  };
  // In the second row the keyword gives (1, 2 - 9.7741, 3 - 9.3739) = (1, -7.7741, -6.3739), and
  // the tilt then makes y = 0.968148 * -7.7741 + 0.25038 * 6.3739 = -5.9306. In the third, the
  // quarter turn runs about a y axis through z = -9.3739, which moves the origin to (9.3739, 0,
  // -9.3739) before the tilt.
  const Case cases[] = {
      {"", 0, GripTilt},
      {"T,1,2,3", 0,
       FromRows({1, -5.9306L, -8.1174L},
                {{{1, 0, 0}, {0, 0.968148L, -0.25038L}, {0, 0.25038L, 0.968148L}}})},
      {"", 90,
       FromRows({9.3739L, 2.347L, -9.0753L},
                {{{0, 0, 1}, {0.25038L, 0.968148L, 0}, {-0.968148L, 0.25038L, 0}}})},
  };
  for (const Case& c : cases) {
    TDATMinifig fresh;
    fresh.PlaceTool("3959.dat", 'l', c.angle, c.instruction);
    ExpectPlacement(fresh.Slot(7), c.placement, 1e-4, c.instruction);
    EXPECT_EQ(fresh.Slot(7).SubPart(), "3959");
  }
}

// There is no grip tilt here, only 90 degrees about y. The offset is multiplied in front of the
// turn, so it is not rotated, and the 9.7741 and 9.3739 that the new hand subtracts do not apply.
TEST_F(AttachmentPlacementTest, ToolInTheOldHandGetsAQuarterTurnFirst) {
  figure.UseOldParts = true;
  figure.PlaceTool("3959", 'r', 0, "");
  ExpectPlacement(figure.Slot(10), FromRows({0, 0, 0}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}), 1e-6);

  ResetPlacements();
  // Old hands take "t" offsets as they are, after the quarter turn.
  figure.PlaceTool("3959", 'r', 0, "t,1,2,3");
  ExpectPlacement(figure.Slot(10), Translation(1, 2, 3) * Ry(90), 1e-6, "t");
}

// With the new hand and angle 0 the tool's placement is the grip tilt after the keywords'
// transform, so each keyword shows on its own.
TEST_F(AttachmentPlacementTest, ToolKeywordsOnBothSides) {
  struct Case {
    const char* instruction;
    M4 left;
    M4 right;
  };
  // x, y and z negate the angle on both sides, while rx, ry and rz are mirrored. Words apply from
  // left to right, each transform multiplied in front of the earlier ones: in the last row Rz acts
  // first, and in the "X 90 T" row the offset is not turned by the X.
  const Case cases[] = {
      {"x,30", Rx(-30), Rx(-30)},
      {"y,30", Ry(-30), Ry(-30)},
      {"z,30", Rz(-30), Rz(-30)},
      {"rx,30", Rx(30), Rx(-30)},
      {"ry,30", Ry(30), Ry(-30)},
      {"rz,30", Rz(30), Rz(-30)},
      {"t,1,2,3", Translation(1, 2 - 9.7741L, 3 - 9.3739L), Translation(1, 2 - 9.7741L, 3 - 9.3739L)},
      {"X 90 T 0 1 0", Translation(0, 1 - 9.7741L, -9.3739L) * Rx(-90),
       Translation(0, 1 - 9.7741L, -9.3739L) * Rx(-90)},
      {"rz,10, ry,20", Ry(20) * Rz(10), Ry(-20) * Rz(-10)},
  };
  for (const Case& c : cases) {
    TDATMinifig fresh;
    fresh.PlaceTool("3959", 'l', 0, c.instruction);
    // Both sides go into one figure before either is compared, so a right tool that disturbed the
    // left slot would show.
    fresh.PlaceTool("3959", 'r', 0, c.instruction);
    ExpectPlacement(fresh.Slot(7), GripTilt * c.left, 1e-6, (std::string("left ") + c.instruction).c_str());
    ExpectPlacement(fresh.Slot(10), GripTilt * c.right, 1e-6, (std::string("right ") + c.instruction).c_str());
  }
}

// The unknown side is ignored without an exception, and the instruction is not stored for either
// hand.
TEST_F(AttachmentPlacementTest, ToolWithAnInvalidSideChangesNothing) {
  figure.PlaceTool("3959", 'x', 45, "x,90");
  for (int slot : {7, 10}) {
    EXPECT_EQ(figure.Slot(slot).SubPart(), "DUMMY");
    EXPECT_EQ(figure.Slot(slot).Matrix, TDATMatrix::Identity());
  }
  EXPECT_EQ(figure.LeftToolInstruction(), "");
  EXPECT_EQ(figure.RightToolInstruction(), "");
}

TEST_F(AttachmentPlacementTest, ToolInstructionsAreRememberedPerSide) {
  figure.PlaceTool("3959", 'l', 0, "RX,30");
  EXPECT_EQ(figure.LeftToolInstruction(), "rx,30");
  EXPECT_EQ(figure.RightToolInstruction(), "");

  // No part: nothing changes, not even the remembered instruction.
  figure.PlaceTool("", 'l', 0, "x,5");
  EXPECT_EQ(figure.LeftToolInstruction(), "rx,30");

  ResetPlacements();
  // An empty instruction with a real part reuses the remembered one, so rx,30 now turns the newly
  // named part.
  figure.PlaceTool("4499", 'l', 0, "");
  ExpectPlacement(figure.Slot(7), GripTilt * Rx(30), 1e-6, "reapplied");
  EXPECT_EQ(figure.Slot(7).SubPart(), "4499");

  ResetPlacements();
  // A new instruction replaces the remembered one instead of adding to it, so nothing of rx,30 is
  // left in the result.
  figure.PlaceTool("4499", 'l', 0, "y,10");
  EXPECT_EQ(figure.LeftToolInstruction(), "y,10");
  ExpectPlacement(figure.Slot(7), GripTilt * Ry(-10), 1e-6, "replaced");
}

TEST_F(AttachmentPlacementTest, NeckwearKeywords) {
  struct Case {
    const char* instruction;
    M4 neckwear;
    M4 headGroup;
  };
  const M4 none = test::Identity4();
  // th moves slots 0 to 2 and leaves the neckwear alone, while tn, x, y and z do the reverse. The
  // last row shows that both groups can be served by one instruction.
  const Case cases[] = {
      {"th,0,-2,0", none, Translation(0, -2, 0)},
      {"tn,0,1,0", Translation(0, 1, 0), none},
      {"x,90", Rx(-90), none},
      {"y,90", Ry(-90), none},
      {"z,90", Rz(-90), none},
      {"Y,20,TN,1,2,3,th,4,5,6", Translation(1, 2, 3) * Ry(-20), Translation(4, 5, 6)},
  };
  for (const Case& c : cases) {
    TDATMinifig fresh;
    fresh.PlaceNeckwear("3840.dat", c.instruction);
    EXPECT_EQ(fresh.Slot(3).SubPart(), "3840");
    ExpectPlacement(fresh.Slot(3), c.neckwear, 1e-6, c.instruction);
    for (int slot : {0, 1, 2}) ExpectPlacement(fresh.Slot(slot), c.headGroup, 1e-6, c.instruction);
    EXPECT_EQ(fresh.NeckwearInstruction(), LowerAscii(c.instruction));
  }
}

// Without a part the remembered text is left alone, so x,5 is dropped and the later empty
// instruction brings back tn,0,1,0.
TEST_F(AttachmentPlacementTest, NeckwearWithoutAPartDoesNothing) {
  figure.PlaceNeckwear("3840", "tn,0,1,0");
  figure.PlaceNeckwear("", "x,5");
  EXPECT_EQ(figure.NeckwearInstruction(), "tn,0,1,0");
  ResetPlacements();
  figure.PlaceNeckwear("3840", "");
  ExpectPlacement(figure.Slot(3), Translation(0, 1, 0), 1e-9, "reapplied");
}

// With an empty headgear string the part is not put into the slot, yet the accessory's own
// instruction is still stored, in lower case.
TEST_F(AttachmentPlacementTest, AccessoryNeedsAHeadgearString) {
  figure.PlaceHeadgearAccessory("4498", "V,1,2", 30, "");
  EXPECT_EQ(figure.Slot(0).SubPart(), "DUMMY");
  EXPECT_EQ(figure.Slot(0).Matrix, TDATMatrix::Identity());
  EXPECT_EQ(figure.AccessoryInstruction(), "v,1,2");
  EXPECT_EQ(figure.HeadgearInstruction(), "");

  // Both strings are remembered even without a part; the headgear's stays as given.
  figure.PlaceHeadgearAccessory("", "", 0, "V,5,7");
  EXPECT_EQ(figure.HeadgearInstruction(), "V,5,7");
  EXPECT_EQ(figure.Slot(0).SubPart(), "DUMMY");
}

TEST_F(AttachmentPlacementTest, AccessoryKinds) {
  struct Case {
    const char* accessory;
    const char* headgear;
    float angle;
    M4 placement;
  };
  // Kind v matches hinges given as y and z: without a turn the offset is (5 - 2, 7 - 3) = (3, 4).
  // At 90 degrees the hinge (0, 2, 3) turns to (0, -3, 2), and (0, 5, 7) minus that is (0, 8, 5).
  // Kind f subtracts points, and its turn about y leaves the offset (9, 18, 27) as it is. The y
  // row gets the part but no move, even at 45 degrees.
  const Case cases[] = {
      {"v,2,3", "v,5,7", 0, Translation(0, 3, 4)},
      // Turned about its hinge (0, 2, 3), then the hinge moved onto (0, 5, 7).
      {"v,2,3", "v,5,7", 90, FromRows({0, 8, 5}, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}})},
      {"F,1,2,3", "f,10,20,30", 0, Translation(9, 18, 27)},
      {"f,1,2,3", "f,10,20,30", 90, Translation(9, 18, 27) * Ry(90)},
      {"y", "v,1,2", 45, test::Identity4()},
  };
  for (const Case& c : cases) {
    TDATMinifig fresh;
    fresh.PlaceHeadgearAccessory("4498.dat", c.accessory, c.angle, c.headgear);
    EXPECT_EQ(fresh.Slot(0).SubPart(), "4498");
    ExpectPlacement(fresh.Slot(0), c.placement, 1e-6, c.accessory);
  }
}

// One rejected input and a piece of text its error must contain; headgear is used for kind 'a'
// alone.
struct ErrorCase {
  const char* name;
  char kind;  // 't' tool, 'n' neckwear, 'a' accessory
  const char* instruction;
  const char* headgear;
  const char* messagePart;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }


class PlacementErrorTest : public testing::TestWithParam<ErrorCase> {};

// If nothing is thrown, message stays empty and the search for messagePart fails, so an absent
// exception is noticed too. The table's instructions are already in lower case, so the remembered
// text can be compared directly.
TEST_P(PlacementErrorTest, ReportsTheFaultAndKeepsTheInstruction) {
  const ErrorCase& c = GetParam();
  TDATMinifig figure;
  std::string message;
  std::string remembered;
  try {
    switch (c.kind) {
      case 't': figure.PlaceTool("3959", 'r', 0, c.instruction); break;
      case 'n': figure.PlaceNeckwear("3840", c.instruction); break;
      default: figure.PlaceHeadgearAccessory("4498", c.instruction, 0, c.headgear); break;
    }
  } catch (const Error& error) {
    message = error.what();
  }
  EXPECT_NE(message.find(c.messagePart), std::string::npos) << "message: " << message;
  remembered = c.kind == 't'   ? figure.RightToolInstruction()
               : c.kind == 'n' ? figure.NeckwearInstruction()
                               : figure.AccessoryInstruction();
  EXPECT_EQ(remembered, c.instruction);
}

// Index errors count words from 0 and name the first one that is absent: t,1,2 has words 0 to 2,
// so the error says 3. The empty-word message counts from 1, so the trailing comma of "x,90,"
// makes word 3. A surplus value such as 45 is read as the next keyword. The names become test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementErrorTest,
    testing::Values(
        ErrorCase{"ToolValueNoNumber", 't', "x,abc", "",
                  "'abc' is not a valid floating point value in the tool's placement instruction \"x,abc\""},
        ErrorCase{"ToolDecimalComma", 't', "t,1;5,0,0", "", "'1;5' is not a valid floating point value"},
        ErrorCase{"ToolMissingValues", 't', "t,1,2", "", "List index out of bounds (3)"},
        ErrorCase{"ToolMissingRotation", 't', "x", "", "List index out of bounds (1)"},
        ErrorCase{"ToolUnknownWord", 't', "q,1", "",
                  "Unknown word \"q\" in the tool's placement instruction \"q,1\""},
        ErrorCase{"ToolStrayValue", 't', "x,90,45", "", "Unknown word \"45\""},
        ErrorCase{"ToolEmptyWord", 't', "x,90,", "", "Empty word (word 3)"},
        ErrorCase{"NeckwearMissingValues", 'n', "th,1", "", "List index out of bounds (2)"},
        ErrorCase{"NeckwearToolKeyword", 'n', "rx,5", "", "Unknown word \"rx\" in the neckwear's"},
        ErrorCase{"AccessoryWithoutInstruction", 'a', "", "v,1,2", "List index out of bounds (0)"},
        ErrorCase{"AccessoryTooFewNumbers", 'a', "f,1,2", "f,1,2,3", "List index out of bounds (3)"},
        ErrorCase{"HeadgearTooFewNumbers", 'a', "v,1,2", "v,1",
                  "List index out of bounds (2) in the headgear's attachment string \"v,1\""},
        ErrorCase{"AccessoryNoNumber", 'a', "v,1,x", "v,1,2", "'x' is not a valid floating point"},
        // Numbers that read into the extended type but place the part beyond what a line can
        // carry: the writer would give "NAN" or "INF".
        ErrorCase{"ToolTurnOfNoNumber", 't', "x,1e308", "",
                  "Placement out of range (a position or turn that is not a finite number) in "
                  "the tool's placement instruction \"x,1e308\""},
        ErrorCase{"ToolOffsetBeyondDouble", 't', "t,1e309,1e4000,-1e999", "", "Placement out of range"},
        ErrorCase{"ToolOffsetRoundsToInfinity", 't', "t,1e307,0,0", "", "Placement out of range"},
        ErrorCase{"NeckwearHeadOffset", 'n', "th,0,-1e309,0", "",
                  "Placement out of range (a position or turn that is not a finite number) in "
                  "the neckwear's placement instruction"},
        ErrorCase{"NeckwearOwnTurn", 'n', "z,1e41", "", "Placement out of range"},
        ErrorCase{"AccessoryHingeBeyondDouble", 'a', "v,1e308,-1e308", "v,1e308,1e308",
                  "Placement out of range (a position or turn that is not a finite number) in the "
                  "headgear accessory's placement instruction \"v,1e308,-1e308\" with the "
                  "headgear's attachment string \"v,1e308,1e308\""},
        ErrorCase{"AccessoryPointBeyondDouble", 'a', "f,0,0,-1e308", "f,0,0,1e308", "Placement out of range"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// Huge numbers that still round to finite numbers are placements like any other: each line
// the figure writes reads back, as a reference, to the same text.
TEST_F(AttachmentPlacementTest, HugeButWritableOffsetsGiveLinesThatReadBack) {
  for (const char* instruction : {"t,1e300,0,0", "t,0,-1e290,1e-300", "x,1e30"}) {
    TDATMinifig placed;
    ASSERT_NO_THROW(placed.PlaceTool("3959", 'l', 0, instruction)) << instruction;
    std::string text;
    ASSERT_NO_THROW(placed.GenerateFigure(text, PoseAngles{})) << instruction;
    // GenerateFigure leaves the posed matrix in the slot, so this is the line as it stands after
    // the pose.
    const std::string line = placed.Slot(7).GetLineText();
    TDATSubPart reread;
    ASSERT_NO_THROW(reread.SetLineText(line)) << line;
    EXPECT_EQ(reread.GetLineText(), line);
  }
}

// The pose may carry a slot past the writer's range after its instruction left it inside: the
// hand's turn adds the offsets of two axes.
TEST_F(AttachmentPlacementTest, APoseThatCarriesASlotOutOfRangeIsAnErrorAndKeepsTheText) {
  TDATMinifig placed;
  // Together the two offsets are about 1.98e306 long (1.4e306 times the square root of 2), so a
  // turn can push one coordinate well past the 1.4e306 that each has alone.
  ASSERT_NO_THROW(placed.PlaceTool("3959", 'r', 0, "t,1.4e306,-1.4e306,0"));
  std::string text = "kept";
  ASSERT_NO_THROW(placed.GenerateFigure(text, PoseAngles{}));
  PoseAngles turned;
  turned.RHandAngle = 45;
  // The successful call replaced the text, so the marker is set again before the call that must
  // throw.
  text = "kept";
  try {
    placed.GenerateFigure(text, turned);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(),
                 "Placement out of range (a position or turn that is not a finite number) in the "
                 "tool's placement instruction \"t,1.4e306,-1.4e306,0\"");
  }
  EXPECT_EQ(text, "kept");
}

// A throw does not roll back: x,90 is already applied when t runs out of values. The grip tilt
// comes after the keywords and is not reached, so the expected matrix has no GripTilt factor.
TEST_F(AttachmentPlacementTest, TransformsBeforeTheFaultStayApplied) {
  EXPECT_THROW(figure.PlaceTool("3959", 'l', 0, "x,90,t,1"), EListError);
  ExpectPlacement(figure.Slot(7), Rx(-90), 1e-6);
}

TEST_F(AttachmentPlacementTest, InstructionWithMoreThan255WordsIsRefused) {
  std::string instruction;
  for (int i = 0; i < 128; ++i) instruction += "x,1,";
  // Without this the trailing comma would count as one more, empty word.
  instruction.pop_back();  // 256 words
  EXPECT_THROW(figure.PlaceTool("3959", 'l', 0, instruction), Error);
  // Cuts off the last ",x,1", which leaves 127 pairs.
  instruction.resize(instruction.size() - 4);  // 254 words
  EXPECT_NO_THROW(figure.PlaceTool("3959", 'l', 0, instruction));
}

}  // namespace
}  // namespace pawnsmith
