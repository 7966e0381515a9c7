// The headless backend as tests drive it: message boxes, the colour chooser, mouse input and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/ui/Button.h"
#include "toolkit/ui/ColorDialog.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/PaintBox.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"

namespace pawnsmith::ui {
namespace {

// Apart from the message box test, each test scripts a user: a callback given to SetDriver acts on
// controls by name while ShowModal runs. What the handlers, the controls and the application
// recorded is then compared with the expected sequence. Handlers, queued dialog answers and the
// driver must therefore be in place before ShowModal is called.
class HeadlessDriver : public ::testing::Test {
protected:
  // Declared before form, which is constructed from it, so it also outlives the form at teardown.
  HeadlessApplication app;
  Form form{"frmTest", app};
  ColorDialog& chooser = form.Add<ColorDialog>("ColorDialog1");
  PaintBox& view = form.Add<PaintBox>("GLSceneViewer1");
  FloatEdit& angle = form.Add<FloatEdit>("txtHead");
};

TEST_F(HeadlessDriver, TheColourChooserTakesTheQueuedAnswersInTurn) {
  std::vector<bool> accepted;
  std::vector<ColorRef> colours;
  view.OnDoubleClick = [&](Control&, const MouseEvent&) {
    accepted.push_back(chooser.Execute());
    colours.push_back(chooser.Color());
  };
  chooser.SetColor(0x123456);
  // The answers are used up in the order queued: the first Execute takes red, the second the
  // cancellation.
  app.AnswerColorDialog(kColorRed);
  app.CancelColorDialog();
  app.SetDriver([](HeadlessUser& u) {
    u.DoubleClick("GLSceneViewer1", 5, 5);
    u.DoubleClick("GLSceneViewer1", 5, 5);
    u.DoubleClick("GLSceneViewer1", 5, 5);  // nothing queued: the user cancels
  });
  form.ShowModal();
  EXPECT_EQ(accepted, (std::vector<bool>{true, false, false}));
  // A cancelled chooser keeps its colour, so red from the first round is read back twice more and
  // is also the preset of the second dialog.
  EXPECT_EQ(colours, (std::vector<ColorRef>{kColorRed, kColorRed, kColorRed}));
  ASSERT_EQ(app.ColorDialogs().size(), 3u);
  EXPECT_EQ(app.ColorDialogs()[0].Preset, 0x123456u);
  EXPECT_EQ(app.ColorDialogs()[1].Preset, kColorRed);
  EXPECT_FALSE(app.ColorDialogs()[1].Accepted);
}

TEST_F(HeadlessDriver, MessageBoxesAreRecordedInOrder) {
  app.ShowMessage("Error reading the registry", MessageKind::Information);
  // Guard catches what the callable throws and shows its text as a message of kind Error, so the
  // exception does not reach the test.
  form.Guard([] { throw Error("Cannot create file"); });
  EXPECT_EQ(app.Messages(), (std::vector<RecordedMessage>{{"Error reading the registry", MessageKind::Information},
                                                          {"Cannot create file", MessageKind::Error}}));
  app.ClearMessages();
  EXPECT_TRUE(app.Messages().empty());
}

std::string Describe(const char* what, const MouseEvent& e) {
  std::string s = std::string(what) + " " + std::to_string(e.X) + "," + std::to_string(e.Y);
  if (e.Shift.Has(ShiftState::Left)) s += " L";
  if (e.Shift.Has(ShiftState::Right)) s += " R";
  if (e.Shift.Has(ShiftState::Ctrl)) s += " C";
  return s;
}

TEST_F(HeadlessDriver, DragsAndDoubleClicksArriveAsTheEventsAViewerGets) {
  std::vector<std::string> seen;
  view.OnMouseDown = [&](Control&, const MouseEvent& e) { seen.push_back(Describe("down", e)); };
  view.OnMouseMove = [&](Control&, const MouseEvent& e) { seen.push_back(Describe("move", e)); };
  view.OnDoubleClick = [&](Control&, const MouseEvent& e) { seen.push_back(Describe("double", e)); };
  app.SetDriver([](HeadlessUser& u) {
    // Two steps from x = 10 to 30 give moves at 20 and 30; the starting point is reported only by
    // the press.
    u.Drag("GLSceneViewer1", 10, 20, 30, 20, 2);
    u.Drag("GLSceneViewer1", 0, 0, 0, 5, 1, MouseButton::Right, ShiftState::Ctrl);
    u.MouseMove("GLSceneViewer1", 7, 7);
    // A double click also raises a mouse down first, so a viewer's press handler runs before its
    // double click handler.
    u.DoubleClick("GLSceneViewer1", 3, 4);
  });
  form.ShowModal();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 10,20 L", "move 20,20 L", "move 30,20 L", "down 0,0 R C",
                                            "move 0,5 R C", "move 7,7", "down 3,4 L", "double 3,4 L"}));
}

TEST_F(HeadlessDriver, KeysGoWhereTheCaretIs) {
  angle.SetRange(0, 360);
  angle.SetMaxDecimals(5);
  angle.SetText("10.5");
  app.SetDriver([](HeadlessUser& u) {
    // PressKeys returns how many keys were accepted: '2' and '5' extend 10.5 to 10.525, and 'x' is
    // refused.
    EXPECT_EQ(u.PressKeys("txtHead", "25x"), 2);  // 10.525
    u.PlaceCaret("txtHead", 0);
    EXPECT_FALSE(u.PressKey("txtHead", '9'));  // 910.525
    EXPECT_EQ(u.ReplaceText("txtHead", "359.5"), 5);
    u.ReplaceText("txtHead", "");
  });
  form.ShowModal();
  EXPECT_EQ(angle.Text(), "");
}

TEST_F(HeadlessDriver, ActionsAUserCouldNotTakeAreRefused) {
  auto& box = form.Add<ComboBox>("cboHat");
  box.AddItem("None");
  // One action per run, because the exception leaves ShowModal and would skip whatever followed it
  // in the same driver. The form can be shown again afterwards.
  const std::function<void(HeadlessUser&)> refused[] = {
      [](HeadlessUser& u) { u.SelectEntry("cboHat", "none"); },  // entries are matched exactly
      [](HeadlessUser& u) { u.Select("cboHat", -1); },
      [](HeadlessUser& u) { u.TypeText("txtHead", "1"); },
      [](HeadlessUser& u) { u.Click("ColorDialog1"); },
      [](HeadlessUser& u) { u.MouseDown("txtHead", 0, 0); },
  };
  for (const auto& act : refused) {
    app.SetDriver(act);
    EXPECT_THROW(form.ShowModal(), UserActionRefused);
  }
}

}  // namespace
}  // namespace pawnsmith::ui
