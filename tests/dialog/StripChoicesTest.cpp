// The figure strip's choices, headless: choosing another figure or "New figure" asks before it
// throws away changes made in the boxes (No keeps them and puts the list back), "New figure"
// starts from the default figure, and a figure keeps where it stands through Create, Random and
// a template until "New figure".
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialog/StripFixture.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {
namespace {

constexpr const char* kThrowAwayQuestion = "Throw away the changes to the figure in the boxes?";
constexpr int kNewFigureEntry = 0;
constexpr int kFarmerEntry = 1;
constexpr int kKnightEntry = 2;

class StripChoicesTest : public FigureStripTest {};

TEST_F(StripChoicesTest, ChoosingAnotherFigureAsksBeforeItThrowsAwayTheChangesInTheBoxes) {
  struct Change {
    const char* Name;
    std::function<void(ui::HeadlessUser&)> Make;
  };
  const std::vector<Change> changes{
      {"a colour", [](ui::HeadlessUser& user) { user.SelectEntry("cboTorsoC", "White"); }},
      {"an angle", [](ui::HeadlessUser& user) { user.ReplaceText("txtHead", "45"); }},
      {"Random", [](ui::HeadlessUser& user) { user.Click("btnRandom"); }},
  };
  const Document d = TwoFigures("\r\n");
  for (const Change& change : changes)
    for (const int target : {kFarmerEntry, kNewFigureEntry, kKnightEntry})
      for (const bool yes : {false, true}) {
        SCOPED_TRACE(std::string(change.Name) + ", entry " + std::to_string(target) + (yes ? ", Yes" : ", No"));
        Open();
        dialog->NextRandomSeed = [] { return 7; };
        ChooseLast(d);
        change.Make(User());
        const FigureChoices changed = dialog->CurrentChoices();
        // What Create writes of the boxes (a colour reaches the figure text only then).
        const std::string changedText = Composed(changed);
        ASSERT_NE(changedText, Composed(Knight())) << "the change changed nothing";
        app.AnswerQuestion(yes);
        User().Select("cboFigure", target);
        ASSERT_EQ(app.Messages(), (std::vector<ui::RecordedMessage>{{kThrowAwayQuestion, ui::MessageKind::Question}}));
        app.ClearMessages();
        if (!yes) {
          // The boxes as they were, the list back on the knight, which Create writes changed.
          EXPECT_EQ(dialog->CurrentChoices(), changed);
          EXPECT_EQ(dialog->cboFigure.ItemIndex(), kKnightEntry);
          User().Click("btnCreate");
          EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Before + changedText + d.After);
          continue;
        }
        EXPECT_EQ(dialog->cboFigure.ItemIndex(), target);
        // Asked once: until the boxes change again, another choice asks nothing.
        User().Select("cboFigure", target == kFarmerEntry ? kKnightEntry : kFarmerEntry);
        User().Select("cboFigure", target);
        EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
        User().Click("btnCreate");
        if (target == kNewFigureEntry) {
          EXPECT_EQ(dialog->FigureText, ExpectedFigure());
          EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text() + ExpectedFigure());
        } else {
          // The figure as the document holds it: written back, the document stays as it was.
          EXPECT_EQ(dialog->FigureText, Composed(target == kFarmerEntry ? Farmer() : Knight()));
          EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text());
        }
      }
}

// The knight moved and turned as a whole in its model.
FigurePlacement Standing() {
  FigurePlacement placement;
  placement.At = {120, -24, -60};
  placement.Turn = 30;
  return placement;
}

class PlacedFigureTest : public StripChoicesTest {
protected:
  // Offers the document with the knight standing moved and turned, and chooses the knight.
  void ChooseStanding() {
    placed = Knight();
    placed.Placement = Standing();
    d = TwoFigures("\r\n", placed);
    ASSERT_NE(d.Figure, Composed(Knight())) << "the placement moves no line";
    ChooseLast(d);
    found = dialog->DocumentFigures().back().Choices.Placement;
    ASSERT_FALSE(found.IsIdentity()) << "the figure was not found where it stands";
    EXPECT_EQ(dialog->FigureText, d.Figure);
    EXPECT_EQ(dialog->CurrentChoices().Placement, found);
  }

  FigureChoices placed;
  Document d;
  FigurePlacement found;
};

TEST_F(PlacedFigureTest, CreateWritesAChangedFigureBackWhereItStood) {
  ChooseStanding();
  // A colour changed: the figure's lines composed again at the same placement, every other byte
  // as it was.
  User().SelectEntry("cboTorsoC", "White");
  User().ReplaceText("txtHead", "20");
  FigureChoices changed = placed;
  changed.Colors[SlotTorso] = 15;
  changed.Angles[SlotHead] = 2000000;
  User().Click("btnCreate");
  EXPECT_EQ(dialog->FigureText, Composed(changed));
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Before + Composed(changed) + d.After);
}

TEST_F(PlacedFigureTest, RandomAndTemplatesKeepWhereTheFigureStandsAndNewFigureStartsAtTheOrigin) {
  WriteTextFile(host.Path() / "Plugins" / "Templates.ini", kTestShippedTemplates);
  Open();
  ChooseStanding();
  // Random and a template change the figure, not where it stands.
  dialog->NextRandomSeed = [] { return 11; };
  User().Click("btnRandom");
  EXPECT_EQ(dialog->CurrentChoices().Placement, found);
  EXPECT_EQ(dialog->FigureText, Composed(dialog->CurrentChoices()));
  User().SelectEntry("cboTemplate", "Knight");
  User().Click("btnTemplateLoad");
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  FigureChoices atOrigin = dialog->CurrentChoices();
  EXPECT_EQ(atOrigin.Placement, found);
  EXPECT_EQ(dialog->FigureText, Composed(atOrigin));
  atOrigin.Placement = {};
  EXPECT_NE(dialog->FigureText, Composed(atOrigin));

  // "New figure" starts at the origin.
  app.AnswerQuestion(true);
  User().Select("cboFigure", kNewFigureEntry);
  EXPECT_TRUE(dialog->CurrentChoices().Placement.IsIdentity());
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
}

}  // namespace
}  // namespace pawnsmith::test
