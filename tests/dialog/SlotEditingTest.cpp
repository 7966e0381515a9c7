// Choosing parts, colours and angles: what each does to the figure, its text and the preview.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

// Plays the user on a dialog the fixture has already opened: picks parts and colours, types
// angles, presses arrows, then looks at the slot, the preview's polygons and FigureText. Expected
// texts come from ExpectedFigure, which applies a test's lambda, and its PoseAngles where given,
// to a figure, so no test spells out the lines. Parts are picked by file name through ChoosePart,
// while None is picked as entry 0. Tests that need other catalogue entries write them to the host
// and call Open again before they touch a box.
class SlotEditingTest : public OpenedDialogTest {
protected:
  ui::ComboBox& Box(std::string_view name) { return dialog->Get<ui::ComboBox>(name); }

  // Entries without a file name, such as None, are passed over, and the match ignores case.
  // Selecting by index through User() works the box as a user would. FAIL leaves only this helper,
  // so after a missing part the calling test runs on and its later checks fail too.
  void ChoosePart(std::string_view box, std::string_view file) {
    const ui::ComboBox& combo = Box(box);
    for (int i = 0; i < combo.ItemCount(); ++i) {
      const auto name = PartEntryFileName(combo.Item(i));
      if (name && EqualsNoCase(*name, file)) {
        User().Select(box, i);
        return;
      }
    }
    FAIL() << std::string(box) << " offers no part " << std::string(file);
  }

  // Reads the dialog's own figure, not its text, so a change shows here even before FigureText is
  // computed again.
  const TDATSubPart& Slot(int slot) const { return dialog->DATMinifig1.Slot(slot); }
  // Zero means that the preview draws nothing for the slot, which is how the tests see that a part
  // is gone.
  int Polygons(int slot) const { return dialog->Row(slot).Preview->Polygons().Count(); }
};

std::string Entry(const char* description, const char* file) { return PartEntryText(description, file); }

TEST_F(SlotEditingTest, AHeadgearDecidesWhichAccessoriesAreOffered) {
  struct Case {
    const char* Hat;
    bool RowEnabled;
    std::vector<std::string> Offered;
  };
  // The cases run on one dialog, each headgear replacing the last, so the row must switch off at
  // 3624 and on again at 3844. None alone does not decide the state: 3624 and 4485 both offer only
  // None, yet 4485 leaves the row enabled.
  for (const Case& c : std::vector<Case>{
           {"2446", true, {"None", Entry("Minifig Helmet Visor", "2447"), Entry("Minifig Helmet Visor Ice Planet", "6119")}},
           {"3624", false, {"None"}},
           {"3844", true, {"None", Entry("Minifig Hair Decoration Plume Ribbon", "44740")}},
           {"4485", true, {"None"}},  // a family letter that is neither f nor v
       }) {
    SCOPED_TRACE(c.Hat);
    ChoosePart("cboHat", c.Hat);
    EXPECT_EQ(Slot(SlotHat).SubPart(), c.Hat);
    EXPECT_GT(Polygons(SlotHat), 0);
    EXPECT_EQ(dialog->cboHatAcc().Items(), c.Offered);
    // The refilled list starts with nothing selected, not even None.
    EXPECT_EQ(dialog->cboHatAcc().ItemIndex(), -1);
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &dialog->cboHatAcc(), &dialog->cboHatAccC(), &dialog->txtHatAcc(), &dialog->udHatAcc()})
      EXPECT_EQ(control->Enabled(), c.RowEnabled) << control->Name();
  }
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(SlotEditingTest, AnAccessorySitsOnItsHeadgearAndGoesWithIt) {
  // The headgear must come first, because it decides what cboHatAcc offers; the other way round
  // ChoosePart would not find 2447.
  ChoosePart("cboHat", "2446");
  ChoosePart("cboHatAcc", "2447");
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) {
              f.Slot(SlotHat).SetSubPart("2446");
              f.PlaceHeadgearAccessory("2447", "v,-22.5,-10.5", 0, "v,-22,-9");
            }));
  EXPECT_GT(Polygons(SlotHatAccessory), 0);

  // Another headgear takes the accessory off, also from the figure text.
  ChoosePart("cboHat", "3624");
  EXPECT_EQ(Slot(SlotHatAccessory).SubPart(), "");
  EXPECT_EQ(Polygons(SlotHatAccessory), 0);
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotHat).SetSubPart("3624"); }));

  // The same headgear again with its other accessory, this time taken off through None while the
  // headgear stays on.
  ChoosePart("cboHat", "2446");
  ChoosePart("cboHatAcc", "6119");
  User().Select("cboHatAcc", 0);  // None
  EXPECT_EQ(Slot(SlotHatAccessory).SubPart(), "");
  EXPECT_EQ(Polygons(SlotHatAccessory), 0);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(SlotEditingTest, ANeckwearTakesItsInstructionAndNoneEmptiesTheSlot) {
  ChoosePart("cboNeck", "3838");
  // The expected figure gets part and instruction together, so the text matches only if the dialog
  // found the instruction that belongs to 3838.
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) { f.PlaceNeckwear("3838", "th,0,-2,0"); }));
  EXPECT_GT(Polygons(SlotNeckwear), 0);
  User().Select("cboNeck", 0);
  EXPECT_EQ(Slot(SlotNeckwear).SubPart(), "");
  EXPECT_EQ(Polygons(SlotNeckwear), 0);
  // Without arguments ExpectedFigure gives the default figure, so None must leave no trace of the
  // neckwear in the text.
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
}

TEST_F(SlotEditingTest, BothHandsTakeToolsWithTheirInstructions) {
  // Both hands offer the same tools; the hand matters only when the tool is placed, as 'l' or 'r'
  // below.
  EXPECT_EQ(Box("cboLTool").Items(), Box("cboRTool").Items());
  ChoosePart("cboLTool", "3899");
  ChoosePart("cboRTool", "95330");
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) {
              f.PlaceTool("3899", 'l', 0, "t,0,0,0");
              f.PlaceTool("95330", 'r', 0, "x,90");
            }));
  EXPECT_GT(Polygons(SlotLeftTool), 0);
  EXPECT_GT(Polygons(SlotRightTool), 0);
  User().Select("cboRTool", 0);
  EXPECT_EQ(Slot(SlotRightTool).SubPart(), "");
  EXPECT_EQ(Polygons(SlotRightTool), 0);
}

TEST_F(SlotEditingTest, BodyPartsReplaceTheirSlotsPart) {
  ChoosePart("cboTorso", "973p01");
  ChoosePart("cboHead", "3626b");
  ChoosePart("cboLFoot", "10190");
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) {
              f.Slot(SlotTorso).SetSubPart("973p01");
              f.Slot(SlotHead).SetSubPart("3626b");
              f.Slot(SlotLeftFootwear).SetSubPart("10190");
            }));
  // Only the footwear goes; the torso and head chosen before must still be in the text.
  User().Select("cboLFoot", 0);
  EXPECT_EQ(Polygons(SlotLeftFootwear), 0);
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) {
              f.Slot(SlotTorso).SetSubPart("973p01");
              f.Slot(SlotHead).SetSubPart("3626b");
            }));
}

TEST_F(SlotEditingTest, EachAngleBoxReachesItsAngleWithItsSign) {
  struct Case {
    const char* Box;
    float PoseAngles::*Angle;
    float Sign;
  };
  for (const Case& c : std::vector<Case>{
           {"txtHat", &PoseAngles::HatAngle, -1}, {"txtHead", &PoseAngles::HeadAngle, -1},
           {"txtLarm", &PoseAngles::LArmAngle, -1}, {"txtLHand", &PoseAngles::LHandAngle, 1},
           {"txtLTool", &PoseAngles::LToolAngle, 1}, {"txtRArm", &PoseAngles::RArmAngle, -1},
           {"txtRHand", &PoseAngles::RHandAngle, -1}, {"txtRTool", &PoseAngles::RToolAngle, -1},
           {"txtHips", &PoseAngles::HipsAngle, -1}, {"txtLLeg", &PoseAngles::LLegAngle, -1},
           {"txtRLeg", &PoseAngles::RLegAngle, -1}, {"txtLFoot", &PoseAngles::LFootAngle, -1},
           {"txtRFoot", &PoseAngles::RFootAngle, -1},
       }) {
    SCOPED_TRACE(c.Box);
    // A tool in either hand, so that the tool angles show in the text.
    if (std::string_view(c.Box) == "txtLTool") ChoosePart("cboLTool", "3899");
    if (std::string_view(c.Box) == "txtRTool") ChoosePart("cboRTool", "95330");
    // The 4 is the length of "30.5": the point and the decimal must get through as well as the
    // digits.
    EXPECT_EQ(User().ReplaceText(c.Box, "30.5"), 4);
    PoseAngles angles;
    angles.*c.Angle = c.Sign * 30.5f;
    EXPECT_EQ(dialog->FigureText, ExpectedFigure(
                                      [&](TDATMinifig& f) {
                                        // Tools stay in the hands for the cases that follow. From
                                        // txtLTool on the text holds 3899, and from txtRTool on
                                        // 95330 too, so the expected figure asks the slots what
                                        // they hold.
                                        if (Slot(SlotLeftTool).SubPart() == "3899") f.PlaceTool("3899", 'l', 0, "t,0,0,0");
                                        if (Slot(SlotRightTool).SubPart() == "95330") f.PlaceTool("95330", 'r', 0, "x,90");
                                      },
                                      angles));
    // Emptied again, because the next case expects its own angle to be the only one set.
    User().ReplaceText(c.Box, "");
  }
}

TEST_F(SlotEditingTest, TheAccessoryAngleTurnsTheAccessory) {
  ChoosePart("cboHat", "3844");
  ChoosePart("cboHatAcc", "44740");
  User().ReplaceText("txtHatAcc", "90");
  PoseAngles angles;
  // The accessory's box negates as the headgear's does: 90 typed becomes -90. HatAngle stays at
  // its default, so the headgear itself must not turn.
  angles.HatAccAngle = -90;
  EXPECT_EQ(dialog->FigureText, ExpectedFigure(
                                    [](TDATMinifig& f) {
                                      f.Slot(SlotHat).SetSubPart("3844");
                                      f.PlaceHeadgearAccessory("44740", "f,0,-2,0", 0, "f,0,-24,0");
                                    },
                                    angles));
}

TEST_F(SlotEditingTest, AngleBoxesTakeOnlyAnglesFrom0To360WithFiveDecimals) {
  struct Case {
    const char* Keys;
    const char* Shown;
  };
  // Keys that would break the limits are dropped one at a time: the last 0 of "400" would pass
  // 360, so 40 remains, and "1,5" loses its comma. The order of the cases matters: "abc" has no
  // key that is taken, so the box still shows the 360 of the case before.
  for (const Case& c : std::vector<Case>{
           {"10.12345", "10.12345"}, {"10.123456", "10.12345"}, {"400", "40"}, {"360", "360"},
           {"abc", "360"}, {"-5", "5"}, {"1,5", "15"},
       }) {
    User().ReplaceText("txtHips", c.Keys);
    EXPECT_EQ(dialog->txtHatAcc().Text(), "");
    EXPECT_EQ(dialog->Get<ui::FloatEdit>("txtHips").Text(), c.Shown) << c.Keys;
  }
}

TEST_F(SlotEditingTest, TheArrowsStepByTheChosenIncrementAndWrapAtTheEnds) {
  struct Case {
    const char* Start;
    int Increment;
    ui::StepDirection Direction;
    int Presses;
    const char* Shown;
  };
  constexpr auto Up = ui::StepDirection::Up;
  constexpr auto Down = ui::StepDirection::Down;
  // An empty box counts as 0. Reaching 360 exactly is allowed, and only passing it wraps: 359 goes
  // to 360, then to 0, while 359.5 + 1 goes straight to 0. Below 0 the box goes to 360. Results
  // keep three decimals, so 10.12345 + 1 shows 11.123, and repeated small steps must not gather
  // rounding errors: seven of 0.01 show 0.07.
  for (const Case& c : std::vector<Case>{
           {"359.5", 0, Up, 1, "0"},
           {"0.5", 0, Down, 1, "360"},
           {"359", 0, Up, 1, "360"},
           {"359", 0, Up, 2, "0"},
           {"", 0, Down, 1, "360"},
           {"10.12345", 0, Up, 1, "11.123"},
           {"", 1, Up, 3, "0.3"},
           {"", 2, Up, 7, "0.07"},
           {"", 3, Up, 1, "0.001"},
           {"", 3, Up, 3, "0.003"},
           {"0.002", 3, Down, 1, "0.001"},
           {"359.9995", 3, Up, 1, "0"},
       }) {
    SCOPED_TRACE(std::string(c.Start) + " step " + std::to_string(c.Increment));
    User().ReplaceText("txtHead", c.Start);
    User().Select("cboIncrement", c.Increment);
    for (int i = 0; i < c.Presses; ++i) User().ClickArrow("udHead", c.Direction);
    EXPECT_EQ(dialog->Get<ui::FloatEdit>("txtHead").Text(), c.Shown);
  }
  // The last step recomputed the figure.
  PoseAngles angles;
  // The last case ends at 0 and the head's box negates its value, which for a float gives negative
  // zero.
  angles.HeadAngle = -0.0f;
  EXPECT_EQ(dialog->FigureText, ExpectedFigure({}, angles));
}

TEST_F(SlotEditingTest, EveryArrowPairStepsItsOwnAngleBox) {
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"udHat", "txtHat"},     {"udHead", "txtHead"},   {"udRArm", "txtRArm"},   {"udLArm", "txtLarm"},
      {"udRHand", "txtRHand"}, {"udLHand", "txtLHand"}, {"udRTool", "txtRTool"}, {"udLTool", "txtLTool"},
      {"udRLeg", "txtRLeg"},   {"udLLeg", "txtLLeg"},   {"udRFoot", "txtRFoot"}, {"udLFoot", "txtLFoot"},
      {"udHips", "txtHips"}};
  for (const auto& [arrows, box] : pairs) {
    User().ClickArrow(arrows, ui::StepDirection::Up);
    // Every other box must still be empty, so arrows wired to the wrong box show up by name.
    for (const auto& [otherArrows, other] : pairs)
      EXPECT_EQ(dialog->Get<ui::FloatEdit>(other).Text(), std::string_view(other) == box ? "1" : "")
          << arrows << " changed " << other;
    User().ReplaceText(box, "");
  }
  // The accessory's arrows are disabled until a headgear that carries accessories is worn, so they
  // are tried apart from the list above.
  ChoosePart("cboHat", "2446");
  User().ClickArrow("udHatAcc", ui::StepDirection::Up);
  EXPECT_EQ(dialog->txtHatAcc().Text(), "1");
}

TEST_F(SlotEditingTest, AColourPickedOrTypedGoesToItsSlot) {
  const std::string before = dialog->FigureText;
  User().SelectEntry("cboTorsoC", "White");
  EXPECT_EQ(Slot(SlotTorso).Color, 15);
  // The text follows at the next computation.
  EXPECT_EQ(dialog->FigureText, before);
  // Typing an angle sets off a computation, and 0 leaves the pose as it was, so the colour is the
  // only difference in the text.
  User().ReplaceText("txtHead", "0");
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotTorso).Color = 15; }));

  auto& hips = Box("cboHipsC");
  // Text that is no number turns the box red and leaves the slot's colour alone; a usable number
  // restores the normal colour. With -1 the box stays normal, but the slot keeps its 4.
  User().TypeText("cboHipsC", "abc");
  EXPECT_EQ(hips.GetFont().Color, ui::kColorRed);
  EXPECT_EQ(Slot(SlotHips).Color, 1);
  User().TypeText("cboHipsC", "4");
  EXPECT_EQ(hips.GetFont().Color, ui::kWindowTextColor);
  EXPECT_EQ(Slot(SlotHips).Color, 4);
  User().TypeText("cboHipsC", "-1");
  EXPECT_EQ(hips.GetFont().Color, ui::kWindowTextColor);
  EXPECT_EQ(Slot(SlotHips).Color, 4);

  // Every box reaches its own slot, the untagged accessory box slot 0.
  ChoosePart("cboHat", "2446");
  // Each slot gets a number of its own, 100 to 115, so a colour sent to the wrong slot cannot pass
  // for the right one.
  for (int slot = 0; slot < 16; ++slot) {
    const ui::ComboBox& box = *dialog->Row(slot).ColorBox;
    User().TypeText(box.Name(), std::to_string(100 + slot));
    EXPECT_EQ(Slot(slot).Color, 100 + slot) << box.Name();
  }
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(SlotEditingTest, AColourNameWithoutANumberIsReportedAndChangesNothing) {
  // The entry is listed under its name although x9 is no number; the message comes only when it is
  // picked.
  host.WriteMiniPart(std::string(kTestMiniPart) + "[Colors]\r\n0=Black\r\nx9=Broken\r\n");
  Open();
  User().SelectEntry("cboTorsoC", "Broken");
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("'x9'"), std::string::npos) << MessagesText(app);
  EXPECT_EQ(Slot(SlotTorso).Color, 4);
}

TEST_F(SlotEditingTest, ABrokenInstructionIsReportedAndLeavesTheFigureTextAsItWas) {
  // Elsewhere 3899 goes with t,0,0,0; here its t has one number instead of three.
  host.WriteMiniPart(std::string(kTestMiniPart) + "[Tools]\r\n3899=t,1\r\n");
  Open();
  const std::string before = dialog->FigureText;
  ChoosePart("cboLTool", "3899");
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_EQ(dialog->FigureText, before);
  // The instruction is remembered, so the next computation fails the same way.
  User().ReplaceText("txtHead", "5");
  EXPECT_EQ(app.Messages().size(), 2u) << MessagesText(app);
  EXPECT_EQ(dialog->FigureText, before);
}

// A figure text with "NAN" or "INF" would reach the host and the viewers; the dialog reports
// the instruction instead and keeps the last good text, also at the next computation.
TEST_F(SlotEditingTest, APlacementBeyondTheNumbersALineHoldsIsReportedAndTheTextKept) {
  // Unlike the broken t,1 above, this is a well-formed number that a double can hold, though far
  // beyond a float's range, so it is the placement that gets reported.
  host.WriteMiniPart(std::string(kTestMiniPart) + "[Tools]\r\n3899=x,1e308\r\n");
  Open();
  const std::string before = dialog->FigureText;
  ChoosePart("cboLTool", "3899");
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("Placement out of range"), std::string::npos)
      << MessagesText(app);
  EXPECT_EQ(dialog->FigureText, before);
  User().ReplaceText("txtHead", "5");
  EXPECT_EQ(app.Messages().size(), 2u) << MessagesText(app);
  EXPECT_EQ(dialog->FigureText, before);
  EXPECT_EQ(dialog->FigureText.find("NAN"), std::string::npos);
}

TEST_F(SlotEditingTest, CreateComputesTheFigureOnceMoreAndLeavesTheLiveFile) {
  const std::string live = ReadTextFile(LiveModelFile());
  // A colour alone does not renew the text, so Blue can reach it only through the computation that
  // Create makes.
  User().SelectEntry("cboHeadC", "Blue");
  User().Click("btnCreate");
  EXPECT_EQ(dialog->GetModalResult(), ui::ModalResult::OK);
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotHead).Color = 1; }));
  EXPECT_EQ(ReadTextFile(LiveModelFile()), live);
}

}  // namespace
}  // namespace pawnsmith::test
