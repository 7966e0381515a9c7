// The strip's submodel choice, headless: Create writes the figure as a named submodel of a
// document that is not yet multi-part and of one that is, a new figure or one of the document
// where it stood; a name the document has is refused with nothing lost; a figure written so is
// offered by its section's name the next time and edited there alone.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "compose/editor/FigureSubmodel.h"
#include "tests/dialog/StripFixture.h"

namespace pawnsmith::test {
namespace {

const std::string kTowerSection = "0 FILE tower.ldr\r\n0 Tower\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n0 NOFILE\r\n";

// TwoFigures as the main model "castle.ldr" of a multi-part document, a tower after it.
Document MultiPart(const FigureChoices& second = Knight()) {
  Document d = TwoFigures("\r\n", second);
  d.Before = "0 FILE castle.ldr\r\n" + d.Before;
  d.After += "0 NOFILE\r\n" + kTowerSection;
  return d;
}

class SubmodelStripTest : public FigureStripTest {
protected:
  void Offer(const std::string& text) {
    dialog->UseDocument(text);
    AwaitDocumentFigures(app, *dialog);
    ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  }
  void ChooseSubmodel(const std::string& name) {
    User().Toggle("chkSubmodel");
    User().TypeText("cboSubmodel", name);
  }
  std::string TorsoName(const char* torso) { return std::string(PartEntryDescription(EntryFor(SlotTorso, torso))); }
};

TEST_F(SubmodelStripTest, TheNameBoxOffersANameAndTakesOneOnlyForASubmodel) {
  EXPECT_EQ(dialog->chkSubmodel.Caption(), "as a su&bmodel");
  EXPECT_FALSE(dialog->chkSubmodel.Checked());
  EXPECT_TRUE(dialog->chkSubmodel.Enabled());
  EXPECT_EQ(dialog->cboSubmodel.Text(), "minifig.ldr");
  EXPECT_FALSE(dialog->cboSubmodel.Enabled());
  User().Toggle("chkSubmodel");
  EXPECT_TRUE(dialog->cboSubmodel.Enabled());
  User().Toggle("chkSubmodel");
  EXPECT_FALSE(dialog->cboSubmodel.Enabled());
  // Without it Create appends the loose lines as ever.
  const Document d = TwoFigures("\r\n");
  Offer(d.Text());
  User().Click("btnCreate");
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text() + ExpectedFigure());
}

TEST_F(SubmodelStripTest, ANewFigureBecomesASubmodelOfADocumentThatIsNotYetMultiPart) {
  const Document d = TwoFigures("\n");
  Offer(d.Text());
  User().SelectEntry("cboHeadC", "Red");
  ChooseSubmodel("guard");
  User().Click("btnCreate");
  ASSERT_TRUE(User().Closed()) << MessagesText(app);
  const std::string red = ExpectedFigure([](TDATMinifig& figure) { figure.Slot(SlotHead).Color = 4; });
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), WriteFigureSubmodel(d.Text(), "guard", red, {}));
  // The figure text is still the figure's own lines, for the live model file.
  EXPECT_EQ(dialog->FigureText, red);
}

TEST_F(SubmodelStripTest, AFigureOfAMultiPartDocumentBecomesASubmodelWhereItStood) {
  FigureChoices placed = Knight();
  placed.Placement.At = {-40, 0, 200};
  placed.Placement.Turn = 90;
  const Document d = MultiPart(placed);
  Offer(d.Text());
  // Both figures share the main model: offered by its name and their lines.
  const int knightFirst = LineCount(d.Before) + 1;
  const int knightLast = LineCount(d.Before) + LineCount(d.Figure);
  ASSERT_EQ(dialog->cboFigure.ItemCount(), 3);
  EXPECT_EQ(dialog->cboFigure.Item(2), "castle.ldr, lines " + std::to_string(knightFirst) + "-" +
                                           std::to_string(knightLast) + ": " + TorsoName("973P01.DAT"));
  User().Select("cboFigure", 2);
  const RecognisedFigure knight = dialog->DocumentFigures().back();
  User().SelectEntry("cboTorsoC", "White");
  ChooseSubmodel("knight");
  User().Click("btnCreate");
  ASSERT_TRUE(User().Closed()) << MessagesText(app);
  FigureChoices white = Knight();
  white.Colors[SlotTorso] = 15;
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()),
            WriteFigureSubmodel(d.Text(), "knight", Composed(white), knight.Choices.Placement,
                                std::pair(knight.FirstByte, knight.EndByte)));
}

TEST_F(SubmodelStripTest, ANameTheDocumentHasIsRefusedAndNothingIsLost) {
  const Document d = MultiPart();
  const std::vector<std::pair<std::string, std::string>> refused{
      {"tower", "The document already has a model named \"tower.ldr\""},
      {"TOWER.LDR", "The document already has a model named \"TOWER.LDR\""},
      {"castle.ldr", "The document already has a model named \"castle.ldr\""},
      {"  ", "The submodel needs a name"},
  };
  for (const auto& [name, message] : refused) {
    SCOPED_TRACE("\"" + name + "\"");
    Open();
    Offer(d.Text());
    User().Select("cboFigure", 2);
    User().ReplaceText("txtRArm", "45");
    const FigureChoices before = dialog->CurrentChoices();
    const std::string figure = dialog->FigureText;
    ChooseSubmodel(name);
    User().Click("btnCreate");
    EXPECT_EQ(app.Messages(), (std::vector<ui::RecordedMessage>{{message, ui::MessageKind::Error}}));
    app.ClearMessages();
    // Still open, as it was; another name goes through.
    ASSERT_FALSE(User().Closed());
    EXPECT_EQ(dialog->CurrentChoices(), before);
    EXPECT_EQ(dialog->FigureText, figure);
    EXPECT_EQ(dialog->cboFigure.ItemIndex(), 2);
    User().TypeText("cboSubmodel", "knight");
    User().Click("btnCreate");
    ASSERT_TRUE(User().Closed()) << MessagesText(app);
    const RecognisedFigure& knight = dialog->DocumentFigures().back();
    FigureChoices turned = Knight();
    turned.Angles[SlotRightArm] = 4500000;
    EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()),
              WriteFigureSubmodel(d.Text(), "knight", Composed(turned), {}, std::pair(knight.FirstByte, knight.EndByte)));
  }
}

// The name the box starts with takes the next number where the document has it already, so
// that figure after figure goes in under the name offered.
TEST_F(SubmodelStripTest, TheNameOfferedIsOneTheDocumentLacks) {
  const Document d = MultiPart();
  const std::string text = d.Text() + "0 FILE minifig.ldr\r\n0 NOFILE\r\n";
  Offer(text);
  User().Toggle("chkSubmodel");
  ASSERT_EQ(dialog->cboSubmodel.Text(), "minifig.ldr");
  User().Click("btnCreate");
  ASSERT_TRUE(User().Closed()) << MessagesText(app);
  EXPECT_EQ(dialog->DocumentAfterCreate(text), WriteFigureSubmodel(text, "minifig2.ldr", ExpectedFigure(), {}));
}

TEST_F(SubmodelStripTest, AFigureWrittenAsASubmodelIsOfferedByItsNameAndEditedThereAlone) {
  const Document d = TwoFigures("\r\n");
  Offer(d.Text());
  ChooseSubmodel("guard");
  User().Click("btnCreate");
  const std::string written = dialog->DocumentAfterCreate(d.Text());
  ASSERT_EQ(written, WriteFigureSubmodel(d.Text(), "guard", ExpectedFigure(), {}));

  Open();
  Offer(written);
  const std::vector<std::string>& entries = dialog->cboFigure.Items();
  ASSERT_EQ(entries.size(), 4u) << "the farmer, the knight and the guard";
  EXPECT_EQ(entries[3], "guard.ldr: " + TorsoName(DefaultChoices().Parts[SlotTorso].c_str()));
  // A loose figure of the document can be made a submodel; the submodel's own figure cannot.
  User().Select("cboFigure", 2);
  EXPECT_TRUE(dialog->chkSubmodel.Enabled());
  User().Select("cboFigure", 3);
  EXPECT_FALSE(dialog->chkSubmodel.Enabled());
  EXPECT_FALSE(dialog->cboSubmodel.Enabled());
  User().SelectEntry("cboHeadC", "Red");
  User().Click("btnCreate");
  // As though the changed figure had been the submodel from the start: the reference line and
  // every other section as they were.
  const std::string red = ExpectedFigure([](TDATMinifig& figure) { figure.Slot(SlotHead).Color = 4; });
  EXPECT_EQ(dialog->DocumentAfterCreate(written), WriteFigureSubmodel(d.Text(), "guard", red, {}));
}

}  // namespace
}  // namespace pawnsmith::test
