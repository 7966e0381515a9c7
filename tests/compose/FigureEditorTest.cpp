// The figure editor against the figure's own placement operations, called as each slot's rule
// says: which instruction a choice is placed by, what a headgear does to its accessory, and the
// pose the angle boxes give.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "compose/editor/FigureEditor.h"

namespace pawnsmith {
namespace {

// These tests drive a FigureEditor through its setters and choices, build the same figure by hand
// on a TDATMinifig, and compare the two generated texts; the test of the change callback compares
// lists of slots instead. The catalogue here supplies the placement instructions the editor looks
// up, while the hand-made figures pass the same strings literally, so an entry changed here must
// be changed in the expected calls too. Choices are applied in order and the order matters,
// because a choice can clear another slot or leave an instruction behind for the next part.
constexpr const char* kCatalogue =
    "[Tools]\r\n3899=t,1,2,3\r\n30374=rx,30\r\n"
    "[Necks]\r\n3838=th,0,-2,0\r\n"
    "[Hat Accessories]\r\n2447=v,-22.5,-10.5\r\n44740=f,0,-2,0\r\n"
    "[Hats]\r\n2446=v,-22,-9\r\n3833=v,-20,-8\r\n3844=f,0,-24,0\r\n3624=Y\r\n";

struct Choice {
  int Slot;
  const char* File;  // nullptr: "None"
};

// A null File becomes nullopt, the value ChoosePart takes as "None", so a case table can stay
// plain string literals.
std::optional<std::string> FileOf(const Choice& choice) {
  return choice.File ? std::optional<std::string>(choice.File) : std::nullopt;
}

// Without angles the figure is written in the default pose, which is what an editor whose angle
// boxes were not touched must match.
std::string TextOf(TDATMinifig& figure, const PoseAngles& angles = {}) {
  std::string text;
  figure.GenerateFigure(text, angles);
  return text;
}

class FigureEditorTest : public testing::Test {
protected:
  void SetUp() override { editor.UseCatalogue(catalogue); }

  // Applies the choices strictly in order: an accessory listed before its headgear would be taken
  // off again when the headgear is chosen.
  void Choose(const std::vector<Choice>& choices) {
    for (const Choice& c : choices) editor.ChoosePart(c.Slot, FileOf(c));
  }

  // The editor works from this very object, so a test may assign a new catalogue to it after
  // SetUp. It is declared before the editor, so it is destroyed after it.
  IniFile catalogue = IniFile::FromText(kCatalogue);
  FigureEditor editor;
};

struct ChoiceCase {
  const char* Name;
  std::vector<Choice> Choices;
  // Called on a newly made TDATMinifig, so it states only what differs from the default figure; an
  // empty body means the choices must change nothing.
  std::function<void(TDATMinifig&)> Expected;  // the same figure made by hand
};

TEST_F(FigureEditorTest, EachChoiceIsPlacedAsItsSlotsRuleSays) {
  const std::vector<ChoiceCase> cases = {
      {"ToolByItsEntry", {{SlotLeftTool, "3899"}},
       [](TDATMinifig& f) { f.PlaceTool("3899", 'l', 0, "t,1,2,3"); }},
      // pawnsmith figure names files; the catalogue lists them without ".dat", in any case.
      {"ToolNamedAsAFile", {{SlotRightTool, "3899.DAT"}},
       [](TDATMinifig& f) { f.PlaceTool("3899.DAT", 'r', 0, "t,1,2,3"); }},
      {"SameToolInBothHandsMirrors", {{SlotLeftTool, "30374"}, {SlotRightTool, "30374"}},
       [](TDATMinifig& f) {
         // Both hands get the same string "rx,30"; only the side letter differs, so the mirroring
         // is left to PlaceTool and no mirrored instruction is passed.
         f.PlaceTool("30374", 'l', 0, "rx,30");
         f.PlaceTool("30374", 'r', 0, "rx,30");
       }},
      {"NeckwearMovesTheHead", {{SlotNeckwear, "3838"}},
       [](TDATMinifig& f) { f.PlaceNeckwear("3838", "th,0,-2,0"); }},
      {"AccessoryByItsHeadgear", {{SlotHat, "2446"}, {SlotHatAccessory, "2447"}},
       [](TDATMinifig& f) {
         // The accessory is placed with two strings: its own from [Hat Accessories] and the one
         // [Hats] gives the headgear, here "v,-22,-9" for 2446. The headgear itself goes on
         // without an instruction.
         f.Slot(SlotHat).SetSubPart("2446");
         f.PlaceHeadgearAccessory("2447", "v,-22.5,-10.5", 0, "v,-22,-9");
       }},
      {"ANewHeadgearTakesTheAccessoryOff",
       {{SlotHat, "2446"}, {SlotHatAccessory, "2447"}, {SlotHat, "3844"}},
       [](TDATMinifig& f) { f.Slot(SlotHat).SetSubPart("3844"); }},
      {"NoHeadgearLeavesTheAccessoryOn",
       {{SlotHat, "2446"}, {SlotHatAccessory, "2447"}, {SlotHat, nullptr}},
       [](TDATMinifig& f) { f.PlaceHeadgearAccessory("2447", "v,-22.5,-10.5", 0, "v,-22,-9"); }},
      // "None" empties the slot and keeps its instruction for a part the catalogue lacks.
      {"NoneKeepsTheToolsInstruction",
       {{SlotLeftTool, "3899"}, {SlotLeftTool, nullptr}, {SlotLeftTool, "4499"}},
       [](TDATMinifig& f) { f.PlaceTool("4499", 'l', 0, "t,1,2,3"); }},
      {"NoneKeepsTheNeckwearsInstruction",
       {{SlotNeckwear, "3838"}, {SlotNeckwear, nullptr}, {SlotNeckwear, "2526"}},
       [](TDATMinifig& f) { f.PlaceNeckwear("2526", "th,0,-2,0"); }},
      {"NoneKeepsTheAccessorysInstruction",
       {{SlotHat, "2446"}, {SlotHatAccessory, "2447"}, {SlotHatAccessory, nullptr},
        {SlotHatAccessory, "6119"}},
       [](TDATMinifig& f) {
         // 6119 has no entry in the catalogue, so it is placed with "v,-22.5,-10.5", left over
         // from 2447, while the headgear string is still that of 2446.
         f.Slot(SlotHat).SetSubPart("2446");
         f.PlaceHeadgearAccessory("6119", "v,-22.5,-10.5", 0, "v,-22,-9");
       }},
      // The headgear's string changes only when an accessory is placed: 3833 never carried one.
      {"TheHeadgearStringStaysUntilAnAccessoryIsPlaced",
       {{SlotHat, "2446"}, {SlotHatAccessory, "2447"}, {SlotHat, "3833"}, {SlotHat, nullptr},
        {SlotHatAccessory, "2447"}},
       [](TDATMinifig& f) { f.PlaceHeadgearAccessory("2447", "v,-22.5,-10.5", 0, "v,-22,-9"); }},
      {"AnAccessoryPlacedTakesTheNewHeadgearsString",
       {{SlotHat, "2446"}, {SlotHatAccessory, "2447"}, {SlotHat, "3833"}, {SlotHatAccessory, "2447"}},
       [](TDATMinifig& f) {
         // Choosing 3833 took the accessory off, so 2447 is chosen a second time; that placement
         // picks up "v,-20,-8" in place of 2446's "v,-22,-9".
         f.Slot(SlotHat).SetSubPart("3833");
         f.PlaceHeadgearAccessory("2447", "v,-22.5,-10.5", 0, "v,-20,-8");
       }},
      {"BodyPartsAndNone", {{SlotTorso, "973p01"}, {SlotHead, nullptr}, {SlotLeftFootwear, "10190"}},
       [](TDATMinifig& f) {
         f.Slot(SlotTorso).SetSubPart("973p01");
         // For a body part "None" comes down to an empty sub-part name, with no instruction
         // involved.
         f.Slot(SlotHead).SetSubPart("");
         f.Slot(SlotLeftFootwear).SetSubPart("10190");
       }},
      // A standard arm under any name is the variant's part; a chosen arm or hand is worn as
      // chosen, "None" leaves a hand off, and the hip accessory goes over the hips.
      {"ArmsHandsAndTheHipAccessory",
       {{SlotLeftArm, "976"}, {SlotRightArm, "3818px1"}, {SlotLeftHand, "2531"},
        {SlotRightHand, nullptr}, {SlotHipAccessory, "3001"}},
       [](TDATMinifig& f) {
         f.Slot(SlotRightArm).SetSubPart("3818px1");
         f.Slot(SlotLeftHand).SetSubPart("2531");
         f.Slot(SlotRightHand).SetSubPart("");
         f.Slot(SlotHipAccessory).SetSubPart("3001");
       }},
      {"ASlotOutsideTheTableIsIgnored", {{FigureSlotCount, "3001"}}, [](TDATMinifig&) {}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new editor for each case, because instructions outlive "None" and would otherwise carry
    // over from one case into the next.
    FigureEditor fresh;
    fresh.UseCatalogue(catalogue);
    for (const Choice& choice : c.Choices) fresh.ChoosePart(choice.Slot, FileOf(choice));
    TDATMinifig expected;
    c.Expected(expected);
    EXPECT_EQ(fresh.FigureText(), TextOf(expected));
  }
}

TEST_F(FigureEditorTest, AnInstructionSetForASlotStandsInForTheCatalogue) {
  editor.SetInstruction(SlotLeftTool, "x,45");
  // An instruction set for the headgear slot does not move the headgear. It shows only as the last
  // argument of the accessory's placement, where "v,-1,-2" replaces the catalogue's "v,-22,-9".
  editor.SetInstruction(SlotHat, "v,-1,-2");
  Choose({{SlotLeftTool, "3899"}, {SlotHat, "2446"}, {SlotHatAccessory, "2447"}});
  TDATMinifig expected;
  expected.PlaceTool("3899", 'l', 0, "x,45");
  expected.Slot(SlotHat).SetSubPart("2446");
  expected.PlaceHeadgearAccessory("2447", "v,-22.5,-10.5", 0, "v,-1,-2");
  EXPECT_EQ(editor.FigureText(), TextOf(expected));

  // Back to the catalogue: the right hand takes 3899's own entry.
  editor.SetInstruction(SlotLeftTool, std::nullopt);
  // The left hand changes to 30374 to show that its slot reads the catalogue again: "rx,30", no
  // longer the "x,45" set above. The expected figure is carried on from the first half, so the
  // headgear and accessory must also have stayed as they were.
  Choose({{SlotRightTool, "3899"}, {SlotLeftTool, "30374"}});
  expected.PlaceTool("3899", 'r', 0, "t,1,2,3");
  expected.PlaceTool("30374", 'l', 0, "rx,30");
  EXPECT_EQ(editor.FigureText(), TextOf(expected));
}

TEST_F(FigureEditorTest, TheCatalogueIsReadAtEachChoice) {
  // The dialog reads its catalogue after its editor exists.
  catalogue = IniFile::FromText("[Tools]\r\n3899=x,90\r\n");
  // The editor was given the catalogue in SetUp, before the new text was assigned, so a copy taken
  // then would yield "t,1,2,3" here and not "x,90".
  Choose({{SlotLeftTool, "3899"}});
  TDATMinifig expected;
  expected.PlaceTool("3899", 'l', 0, "x,90");
  EXPECT_EQ(editor.FigureText(), TextOf(expected));
}

TEST_F(FigureEditorTest, EachAngleBoxTurnsItsAngleWithItsSignNarrowedToAFloat) {
  struct Case {
    int Slot;
    // A pointer to member lets one loop pair each slot with its field in PoseAngles, for reading
    // the pose and for building the expected one.
    float PoseAngles::*Angle;
    // In the table below only the left hand and the left tool keep the sign of their box; the
    // other rows negate it.
    float Sign;
  };
  // A value a float cannot hold exactly, so that the narrowing shows.
  constexpr Extended kBox = 10.12345L;
  for (const Case& c : std::vector<Case>{
           {SlotHatAccessory, &PoseAngles::HatAccAngle, -1}, {SlotHat, &PoseAngles::HatAngle, -1},
           {SlotHead, &PoseAngles::HeadAngle, -1}, {SlotLeftArm, &PoseAngles::LArmAngle, -1},
           {SlotLeftHand, &PoseAngles::LHandAngle, 1}, {SlotLeftTool, &PoseAngles::LToolAngle, 1},
           {SlotRightArm, &PoseAngles::RArmAngle, -1}, {SlotRightHand, &PoseAngles::RHandAngle, -1},
           {SlotRightTool, &PoseAngles::RToolAngle, -1}, {SlotHips, &PoseAngles::HipsAngle, -1},
           {SlotLeftLeg, &PoseAngles::LLegAngle, -1}, {SlotRightLeg, &PoseAngles::RLegAngle, -1},
           {SlotLeftFootwear, &PoseAngles::LFootAngle, -1},
           {SlotRightFootwear, &PoseAngles::RFootAngle, -1},
       }) {
    SCOPED_TRACE(c.Slot);
    FigureEditor fresh;
    fresh.UseCatalogue(catalogue);
    // Something in every slot the angles turn, so that each angle shows in the text.
    fresh.ChoosePart(SlotHat, "3844");
    // Chosen after the headgear, since choosing a headgear takes the accessory off.
    fresh.ChoosePart(SlotHatAccessory, "44740");
    fresh.ChoosePart(SlotLeftTool, "3899");
    fresh.ChoosePart(SlotRightTool, "30374");
    fresh.ChoosePart(SlotLeftFootwear, "10190");
    fresh.ChoosePart(SlotRightFootwear, "10190");
    fresh.SetAngle(c.Slot, kBox);
    // The box gives back the value as entered; the narrowing to a float and the sign appear only
    // in Pose().
    EXPECT_EQ(fresh.Angle(c.Slot), kBox);

    PoseAngles angles;
    angles.*c.Angle = c.Sign * static_cast<float>(kBox);
    EXPECT_EQ(fresh.Pose().*c.Angle, angles.*c.Angle);
    TDATMinifig expected;
    expected.Slot(SlotHat).SetSubPart("3844");
    expected.PlaceHeadgearAccessory("44740", "f,0,-2,0", 0, "f,0,-24,0");
    expected.PlaceTool("3899", 'l', 0, "t,1,2,3");
    expected.PlaceTool("30374", 'r', 0, "rx,30");
    expected.Slot(SlotLeftFootwear).SetSubPart("10190");
    expected.Slot(SlotRightFootwear).SetSubPart("10190");
    const std::string text = fresh.FigureText();
    EXPECT_EQ(text, TextOf(expected, angles));
    // Guards the comparison above: if the angle did not reach the text at all, both sides would
    // still agree, so the turned figure must also differ from the unturned one.
    EXPECT_NE(text, TextOf(expected));
  }
}

TEST_F(FigureEditorTest, OldArmsTakeTheOldPartsAndTheirPlacement) {
  editor.SetOldParts(true);
  Choose({{SlotLeftTool, "3899"}});
  editor.SetAngle(SlotLeftHand, 20);
  TDATMinifig expected;
  expected.UseOldParts = true;
  expected.PlaceTool("3899", 'l', 0, "t,1,2,3");
  PoseAngles angles;
  // Positive 20, as the left hand is one of the slots whose angle keeps its sign.
  angles.LHandAngle = 20;
  EXPECT_EQ(editor.FigureText(), TextOf(expected, angles));
  // Looks for the old arm's file name in the text itself, because the comparison alone would also
  // pass if the switch had no effect on either figure.
  EXPECT_NE(editor.FigureText().find("976.DAT"), std::string::npos);
}

TEST_F(FigureEditorTest, AViewHearsOfEverySlotAChoiceChanges) {
  struct Case {
    Choice Made;
    std::vector<int> Heard;
  };
  // One editor serves all rows, so each choice is made on top of those before it. A headgear
  // reports its accessory's slot as well because it empties it; "None" leaves the accessory on and
  // reports the headgear alone.
  for (const Case& c : std::vector<Case>{
           {{SlotHat, "2446"}, {SlotHat, SlotHatAccessory}},
           {{SlotHat, nullptr}, {SlotHat}},
           {{SlotHatAccessory, "2447"}, {SlotHatAccessory}},
           {{SlotNeckwear, nullptr}, {SlotNeckwear}},
           {{SlotRightTool, "3899"}, {SlotRightTool}},
           {{SlotHips, "3815b"}, {SlotHips}},
           {{SlotLeftArm, "976"}, {SlotLeftArm}},
           {{SlotRightHand, "2531"}, {SlotRightHand}},
           {{SlotHipAccessory, "3001"}, {SlotHipAccessory}},
       }) {
    SCOPED_TRACE(c.Made.Slot);
    std::vector<int> heard;
    // Set again on each pass, since the callback refers to that pass's own list. The comparison
    // checks order and repeats too: the headgear must be heard once, before its accessory.
    editor.OnPartChange = [&](int slot) { heard.push_back(slot); };
    editor.ChoosePart(c.Made.Slot, FileOf(c.Made));
    EXPECT_EQ(heard, c.Heard);
  }
}

TEST_F(FigureEditorTest, AFaultyInstructionThrowsAtTheChoiceAndAtEveryComputation) {
  // Here "t" has one number where the entry in the shared catalogue has three, which makes the
  // instruction faulty.
  catalogue = IniFile::FromText("[Tools]\r\n3899=t,1\r\n");
  std::vector<int> heard;
  editor.OnPartChange = [&](int slot) { heard.push_back(slot); };
  EXPECT_THROW(editor.ChoosePart(SlotLeftTool, "3899"), EListError);
  // The throw comes before the callback, so a view hears nothing, yet the part stays in the slot:
  // the next FigureText throws as well, until "None" removes it.
  EXPECT_TRUE(heard.empty());
  EXPECT_THROW(editor.FigureText(), EListError);
  // "None" takes the faulty part out; the instruction stays remembered but unused.
  editor.ChoosePart(SlotLeftTool, std::nullopt);
  TDATMinifig expected;
  EXPECT_EQ(editor.FigureText(), TextOf(expected));
}

TEST_F(FigureEditorTest, ASlotOutsideTheFigureIsAnError) {
  // The two values just outside the valid range of 0 to FigureSlotCount - 1. These setters throw,
  // whereas ChoosePart ignores a slot past the end.
  for (const int slot : {-1, FigureSlotCount}) {
    EXPECT_THROW(editor.SetAngle(slot, 1), EListError);
    EXPECT_THROW(editor.SetColor(slot, 1), EListError);
    EXPECT_THROW(editor.SetInstruction(slot, "x,1"), EListError);
  }
  // The rejected calls must leave no trace: the text is still that of an untouched default figure.
  TDATMinifig expected;
  EXPECT_EQ(editor.FigureText(), TextOf(expected));
}

}  // namespace
}  // namespace pawnsmith
