// The document's figures read on a worker thread, headless: with the worker held at a gate the
// dialog is shown and works (Cancel, Create) while the list says it reads; let go, the list fills
// on the dialog's thread; a dialog that goes first drops the late result; the worker reads at the
// full precision the figures need, and a failed reading is told.
#include <atomic>
#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "platform/fpu/ExtendedPrecision.h"
#include "tests/dialog/StripFixture.h"

namespace pawnsmith::test {
namespace {

const std::vector<std::string> kReadingList{"Reading the document's figures..."};

class FigureReadingTest : public FigureStripTest {
protected:
  // Offers the document to the dialog with its worker held at the gate.
  void OfferHeld(const Document& d) {
    dialog->BeforeReadingFigures = gate.Hook();
    dialog->UseDocument(d.Text());
  }

  // What the list offers for TwoFigures once read.
  std::vector<std::string> TwoFiguresList(const Document& d) {
    const int farmerFirst = LineCount(kModelBefore) + 1;
    const int farmerLast = LineCount(d.Before) - LineCount(kModelBetween);
    const int knightFirst = LineCount(d.Before) + 1;
    const int knightLast = LineCount(d.Before) + LineCount(d.Figure);
    const auto entry = [&](int first, int last, const char* torso) {
      return "Lines " + std::to_string(first) + "-" + std::to_string(last) + ": " +
             std::string(PartEntryDescription(EntryFor(SlotTorso, torso)));
    };
    return {"New figure", entry(farmerFirst, farmerLast, "973PSM.DAT"), entry(knightFirst, knightLast, "973P01.DAT")};
  }

  WorkerGate gate;
};

TEST_F(FigureReadingTest, WhileTheFiguresAreReadTheListSaysSoAndCreateAppendsANewFigure) {
  const Document d = TwoFigures("\r\n");
  OfferHeld(d);
  app.SetDriver([&](ui::HeadlessUser& user) {
    EXPECT_TRUE(dialog->ReadingFigures());
    EXPECT_EQ(dialog->cboFigure.Items(), kReadingList);
    EXPECT_FALSE(dialog->cboFigure.Enabled());
    EXPECT_THROW(user.Select("cboFigure", 0), ui::UserActionRefused);
    user.SelectEntry("cboTorsoC", "White");
    user.Click("btnCreate");
  });
  ASSERT_EQ(dialog->ShowModal(), ui::ModalResult::OK);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  const std::string white = ExpectedFigure([](TDATMinifig& figure) { figure.Slot(SlotTorso).Color = 15; });
  EXPECT_EQ(dialog->FigureText, white);
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text() + white);
  // Still reading: nothing has come back through the dialog's loop.
  EXPECT_TRUE(dialog->ReadingFigures());
}

TEST_F(FigureReadingTest, CancelAndTheCloseBoxWorkWhileTheFiguresAreRead) {
  const Document d = TwoFigures("\n");
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    WorkerGate held;
    Open();
    dialog->BeforeReadingFigures = held.Hook();
    dialog->UseDocument(d.Text());
    app.SetDriver([&](ui::HeadlessUser& user) {
      EXPECT_EQ(dialog->cboFigure.Items(), kReadingList);
      if (closeBox)
        user.CloseWindow();
      else
        user.Click("btnCancel");
    });
    EXPECT_EQ(dialog->ShowModal(), ui::ModalResult::Cancel);
    EXPECT_TRUE(dialog->ReadingFigures());
  }
}

TEST_F(FigureReadingTest, LetGoTheListFillsWithTheFiguresOnTheDialogsThread) {
  const Document d = TwoFigures("\r\n");
  OfferHeld(d);
  app.SetDriver([&](ui::HeadlessUser& user) {
    EXPECT_EQ(dialog->cboFigure.Items(), kReadingList);
    gate.Open();
    // The worker's result waits for the dialog's loop: the list is as it was until it runs.
    EXPECT_EQ(dialog->cboFigure.Items(), kReadingList);
    AwaitDocumentFigures(user.App(), *dialog);
    EXPECT_FALSE(dialog->ReadingFigures());
    EXPECT_EQ(dialog->cboFigure.Items(), TwoFiguresList(d));
    EXPECT_EQ(dialog->cboFigure.ItemIndex(), 0);
    EXPECT_TRUE(dialog->cboFigure.Enabled());
    user.Select("cboFigure", 2);
    user.SelectEntry("cboHeadC", "Red");
    user.Click("btnCreate");
  });
  ASSERT_EQ(dialog->ShowModal(), ui::ModalResult::OK);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  FigureChoices changed = Knight();
  changed.Colors[SlotHead] = 4;
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Before + Composed(changed) + d.After);
}

TEST_F(FigureReadingTest, ADialogThatGoesBeforeTheResultComesDropsIt) {
  const Document d = TwoFigures("\r\n");
  OfferHeld(d);
  gate.Open();
  // The dialog waits for its worker as it goes; the result it posted stays queued.
  dialog.reset();
  EXPECT_EQ(app.WaitForPosted(), 1);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  // A new document given while the first is read drops the first reading in the same way.
  Open();
  WorkerGate first;
  dialog->BeforeReadingFigures = first.Hook();
  dialog->UseDocument(std::string(kModelBefore));
  first.Open();
  dialog->BeforeReadingFigures = nullptr;
  dialog->UseDocument(d.Text());
  AwaitDocumentFigures(app, *dialog);
  EXPECT_EQ(dialog->cboFigure.Items(), TwoFiguresList(d));
  EXPECT_EQ(app.WaitForPosted(std::chrono::milliseconds(0)), 0) << "a result came twice";
}

// 1 + epsilon of the extended type survives only at 64-bit precision control.
bool ExtendedSumSurvives() {
  volatile long double one = 1.0L;
  volatile long double epsilon = LDBL_EPSILON;
  volatile long double sum = one + epsilon;
  return sum != one;
}

TEST_F(FigureReadingTest, TheWorkerReadsAtFullPrecisionWhateverTheThreadStartsWith) {
  const Document d = TwoFigures("\r\n");
  const platform::ExtendedPrecisionScope restore;
  // A host at double precision; a thread it starts may begin at the system's setting instead.
  platform::SetDoublePrecisionControl();
  std::atomic<int> survived{-1};
  dialog->BeforeReadingFigures = [&] { survived = ExtendedSumSurvives() ? 1 : 0; };
  dialog->UseDocument(d.Text());
  AwaitDocumentFigures(app, *dialog);
  EXPECT_EQ(survived, 1);
  EXPECT_EQ(dialog->cboFigure.Items(), TwoFiguresList(d));
}

TEST_F(FigureReadingTest, AFailedReadingIsToldAndTheListOffersANewFigureOnly) {
  const Document d = TwoFigures("\r\n");
  dialog->BeforeReadingFigures = [] { throw std::runtime_error("The document could not be read"); };
  dialog->UseDocument(d.Text());
  AwaitDocumentFigures(app, *dialog);
  EXPECT_EQ(app.Messages(), (std::vector<ui::RecordedMessage>{{"The document could not be read", ui::MessageKind::Error}}));
  EXPECT_EQ(dialog->cboFigure.Items(), std::vector<std::string>{"New figure"});
  EXPECT_FALSE(dialog->cboFigure.Enabled());
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
}

}  // namespace
}  // namespace pawnsmith::test
