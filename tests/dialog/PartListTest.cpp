// The part lists as the dialog starts them on the real library, and as a user narrows them or
// leaves a leg off: what the boxes show and what the figure wears agree.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

class PartListTest : public DialogTest {
protected:
  ui::ComboBox& Box(const char* name) const { return dialog->Get<ui::ComboBox>(name); }
  std::string Shown(const char* name) const {
    const ui::ComboBox& box = Box(name);
    return box.ItemIndex() < 0 ? std::string() : PartEntryFileName(box.Text()).value_or("None");
  }
};

TEST_F(PartListTest, TheBoxesStartOnThePartsTheFigureWears) {
  Open();
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  // 3626BP01 is described with its stud kind in this library, which no default description
  // matches; 970, 971 and 972 are "~Moved to" stubs of 3815, 3816 and 3817.
  const struct {
    const char* Box;
    const char* Part;
  } cases[] = {{"cboHead", "3626BP01"}, {"cboTorso", "973"},  {"cboHips", "3815"},
               {"cboLLeg", "3817"},     {"cboRLeg", "3816"}, {"cboHat", "None"}};
  for (const auto& c : cases) EXPECT_EQ(Shown(c.Box), c.Part) << c.Box;
  // The figure keeps its built-in parts.
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
}

TEST_F(PartListTest, WhereTheBoxLacksTheWornPartTheFigureWearsWhatTheBoxShows) {
  std::string miniPart = kTestMiniPart;
  const std::string obsoleteHips = "3815=Y\r\n";
  miniPart.erase(miniPart.find(obsoleteHips), obsoleteHips.size());
  host.WriteMiniPart(miniPart);
  Open();
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  EXPECT_EQ(Box("cboHips").Text(), std::string("Minifig Hips\x95") + "3815B");
  const std::string figure = ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotHips).SetSubPart("3815B"); });
  EXPECT_EQ(dialog->FigureText, figure);
  EXPECT_EQ(ReadTextFile(LiveModelFile()), figure + "\r\n");
}

TEST_F(PartListTest, NoneInALegBoxLeavesThatLegOff) {
  Open();
  EXPECT_EQ(Box("cboLLeg").Item(0), "None");
  EXPECT_EQ(Box("cboRLeg").Item(0), "None");
  const int start = Box("cboLLeg").ItemIndex();
  User().SelectEntry("cboLLeg", "None");
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotLeftLeg).SetSubPart(""); }));
  EXPECT_EQ(dialog->Row(SlotLeftLeg).Preview->Polygons().Count(), 0);
  User().Select("cboLLeg", start);
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotLeftLeg).SetSubPart("3817"); }));
}

TEST_F(PartListTest, APickFromANarrowedListDressesTheFigureLikeAnyPick) {
  Open();
  User().TypeFilter("cboTorso", "pattern TORSO");
  ui::ComboBox& torso = Box("cboTorso");
  ASSERT_EQ(torso.VisibleCount(), 2);  // the striped and the camouflage torso
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());  // narrowing alone changes nothing
  User().TypeFilter("cboTorso", "pattern TORSO red/blue 973p");
  ASSERT_EQ(torso.VisibleCount(), 1);
  User().SelectVisible("cboTorso", 0);
  EXPECT_EQ(Shown("cboTorso"), "973P01");
  EXPECT_EQ(dialog->FigureText, ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotTorso).SetSubPart("973P01"); }));
  EXPECT_EQ(torso.VisibleCount(), torso.ItemCount());
  // Colour boxes take typed numbers, not filters.
  EXPECT_THROW(User().TypeFilter("cboTorsoC", "red"), ui::UserActionRefused);
}

}  // namespace
}  // namespace pawnsmith::test
