// The figure strip on the Win32 backend, on real windows: tasks posted from another thread run
// on the dialog's thread, from its loop and from a message box's; the document's figures read
// while the worker is held at a gate (the list says so, Create still works) and filled in once
// it is let go; a choice that would throw away changes asks first.
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/editor/FigureChoices.h"
#include "tests/dialog/StripFixture.h"
#include "tests/win32/Win32DialogHarness.h"
#include "tests/win32/Win32TestSupport.h"

namespace pawnsmith::test {
namespace {

const std::string kBefore = "0 Gate\r\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\r\n0 STEP\r\n";
const std::string kAfter = "0 STEP\r\n0\r\n";

std::string OneFigure() { return kBefore + Composed(Knight()) + kAfter; }

// A pick that may open a question: posted, so that this thread is free to answer it.
void PostPick(DialogDriver& d, std::string_view combo, int index) {
  HWND box = d.Of(combo);
  PostMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  PostMessageA(d.Form(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

// Waits for the question, then answers with the button (IDYES, IDNO); what it asked.
std::string Answer(DialogDriver& d, int button) {
  HWND box = d.WaitForBox();
  if (!box) {
    ADD_FAILURE() << "no question came up";
    return "";
  }
  const std::string asked = DialogBoxText(box);
  PostMessageA(GetDlgItem(box, button), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the question stayed open";
  return asked;
}

TEST_F(Win32DialogTest, ATaskPostedFromAnotherThreadRunsOnTheDialogsThread) {
  Run([&](DialogDriver& d) {
    std::atomic<DWORD> ranOn{0};
    app->Post([&] { ranOn = GetCurrentThreadId(); });
    ASSERT_TRUE(WaitUntil([&] { return ranOn.load() != 0; })) << "the posted task never ran";
    EXPECT_EQ(ranOn.load(), d.Ui().ThreadId());
  });
}

TEST_F(Win32DialogTest, WhileTheWorkerIsHeldTheListSaysItReadsAndCreateAppendsANewFigure) {
  WorkerGate gate;
  beforeReading = gate.Hook();
  const std::string document = OneFigure();
  const auto result = Run(
      [&](DialogDriver& d) {
        HWND figures = d.Of("cboFigure");
        EXPECT_FALSE(IsWindowEnabled(figures));
        EXPECT_EQ(ListTexts(figures), std::vector<std::string>{"Reading the document's figures..."});
        SendMessageA(d.Of("btnCreate"), BM_CLICK, 0, 0);
      },
      {}, document);
  ASSERT_EQ(result, ui::ModalResult::OK);
  EXPECT_EQ(dialog->DocumentAfterCreate(document), document + dialog->FigureText);
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
}

TEST_F(Win32DialogTest, CancelWorksWhileTheWorkerIsHeld) {
  WorkerGate gate;
  beforeReading = gate.Hook();
  const auto result = Run(
      [&](DialogDriver& d) {
        EXPECT_FALSE(IsWindowEnabled(d.Of("cboFigure")));
        SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
      },
      {}, OneFigure());
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

TEST_F(Win32DialogTest, LetGoTheListFillsAndAChoiceThatThrowsAwayChangesAsksFirst) {
  WorkerGate gate;
  beforeReading = gate.Hook();
  const std::string document = OneFigure();
  const auto result = Run(
      [&](DialogDriver& d) {
        HWND figures = d.Of("cboFigure");
        EXPECT_FALSE(IsWindowEnabled(figures));
        gate.Open();
        ASSERT_TRUE(d.WaitForFigures()) << "the document's figures were never read";
        EXPECT_TRUE(IsWindowEnabled(figures));
        const std::vector<std::string> entries = ListTexts(figures);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0], "New figure");
        EXPECT_EQ(entries[1].rfind("Lines 4-", 0), 0u) << entries[1];
        // A change in the boxes, then the document's figure: asked, and No keeps the boxes.
        d.TypeInto("cboTorsoC", "1");
        const std::string changed = d.Model([](TfrmMinifig& f) { return f.FigureText; });
        PostPick(d, "cboFigure", 1);
        // While the question is open its own loop runs, and posted tasks with it.
        std::atomic<bool> ran{false};
        ASSERT_TRUE(d.WaitForBox());
        app->Post([&] { ran = true; });
        EXPECT_TRUE(WaitUntil([&] { return ran.load(); })) << "no posted task runs while a question is open";
        EXPECT_EQ(Answer(d, IDNO), "Throw away the changes to the figure in the boxes?");
        EXPECT_EQ(SendMessageA(figures, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.FigureText; }), changed);
        // Asked again, Yes: the figure comes.
        PostPick(d, "cboFigure", 1);
        Answer(d, IDYES);
        d.Ui().Flush();
        EXPECT_EQ(SendMessageA(figures, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.FigureText; }), Composed(Knight()));
        SendMessageA(d.Of("btnCreate"), BM_CLICK, 0, 0);
      },
      {}, document);
  ASSERT_EQ(result, ui::ModalResult::OK);
  EXPECT_EQ(dialog->DocumentAfterCreate(document), document);
}

}  // namespace
}  // namespace pawnsmith::test
