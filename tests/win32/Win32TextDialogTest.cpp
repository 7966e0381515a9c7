// The Win32 backend's text question on real windows: a dialog owned by the program, preset with
// the text, with its buttons named, whose OK gives the typed line and whose Cancel and close box
// give nothing.
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/win32/Win32TestSupport.h"
#include "toolkit/win32/Win32Application.h"
#include "toolkit/ui/PromptText.h"

namespace pawnsmith::test {
namespace {

struct AnswerCase {
  const char* Name;
  UINT Message;
  WPARAM Command;
  std::optional<std::string> Expected;
};

// The text dialog of the thread once it shows; nullptr when none came up.
HWND WaitForTextDialog(DWORD thread) {
  HWND box = nullptr;
  const bool shown = WaitUntil([&] {
    box = FindThreadWindow(thread, "#32770", "Pawnsmith");
    return box && IsWindowVisible(box);
  }, 30s);
  return shown ? box : nullptr;
}

TEST(Win32TextDialog, ShowsThePresetAndGivesTheTypedLineOnlyOnOk) {
  win32::Win32Application app;
  const DWORD thread = GetCurrentThreadId();
  for (const AnswerCase& c : {AnswerCase{"OK", WM_COMMAND, IDOK, "Wine R\xE4uber"},
                              AnswerCase{"Cancel", WM_COMMAND, IDCANCEL, std::nullopt},
                              AnswerCase{"the close box", WM_CLOSE, 0, std::nullopt}}) {
    SCOPED_TRACE(c.Name);
    std::string preset, prompt, ok, cancel;
    bool found = false;
    std::thread user([&] {
      HWND box = WaitForTextDialog(thread);
      found = box != nullptr;
      if (!found) return;
      HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
      HWND label = FindWindowExA(box, nullptr, "Static", nullptr);
      preset = edit ? TextOf(edit) : "(no edit box)";
      prompt = label ? TextOf(label) : "(no prompt)";
      ok = TextOf(GetDlgItem(box, IDOK));
      cancel = TextOf(GetDlgItem(box, IDCANCEL));
      if (edit) SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Wine R\xE4uber"));
      PostMessageA(box, c.Message, c.Command, 0);
    });
    const std::optional<std::string> answer = app.AskText("Save the figure as the template named:", "Kn\xE4ppe");
    user.join();
    ASSERT_TRUE(found) << "no text dialog came up";
    EXPECT_EQ(preset, "Kn\xE4ppe");
    EXPECT_EQ(prompt, "Save the figure as the template named:");
    EXPECT_EQ(ok, "OK");
    EXPECT_EQ(cancel, "Cancel");
    EXPECT_EQ(answer, c.Expected);
  }
}

// Where a control lies in the dialog's client area.
RECT PlaceIn(HWND control, HWND dialog) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The height the prompt's text takes at the prompt's width, in its own font, wrapped as the
// prompt wraps it.
int WrappedHeight(HWND prompt, const std::string& text) {
  RECT client;
  GetClientRect(prompt, &client);
  HDC dc = GetDC(prompt);
  const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(prompt, WM_GETFONT, 0, 0)));
  RECT needed{0, 0, client.right, 0};
  DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(dc, before);
  ReleaseDC(prompt, dc);
  return needed.bottom;
}

// A long template name in the prompt, one word of it longer than a line and with "&" in it:
// every line shows, the name is broken only where it is longer than a line, and nothing overlaps the edit box or the buttons below.
TEST(Win32TextDialog, ALongPromptGetsTheLinesItNeedsAboveTheBoxAndButtons) {
  win32::Win32Application app;
  const DWORD thread = GetCurrentThreadId();
  const std::string shortPrompt = "Save the figure as the template named:";
  const std::string longPrompt =
      "Rename the template \"Rock & Roll Pirate Captain of the Seven Seas with a Parrot on Each Shoulder "
      "TheLongestNameWithoutAnySpaceThatAUserCouldEverTypeIntoTheBox\" to:";
  for (const std::string& prompt : {shortPrompt, longPrompt}) {
    SCOPED_TRACE(prompt);
    bool found = false;
    std::string shown;
    int promptHeight = 0, neededHeight = 0;
    RECT label{}, edit{}, ok{}, cancel{}, client{};
    std::thread user([&] {
      HWND box = WaitForTextDialog(thread);
      found = box != nullptr;
      if (!found) return;
      HWND promptWindow = FindWindowExA(box, nullptr, "Static", nullptr);
      shown = TextOf(promptWindow);
      label = PlaceIn(promptWindow, box);
      promptHeight = label.bottom - label.top;
      neededHeight = WrappedHeight(promptWindow, shown);
      edit = PlaceIn(FindWindowExA(box, nullptr, "Edit", nullptr), box);
      ok = PlaceIn(GetDlgItem(box, IDOK), box);
      cancel = PlaceIn(GetDlgItem(box, IDCANCEL), box);
      GetClientRect(box, &client);
      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    });
    app.AskText(prompt, "");
    user.join();
    ASSERT_TRUE(found) << "no text dialog came up";
    // The quoted name on one line where it fits: its blanks are no-break spaces.
    EXPECT_EQ(shown, ui::KeepQuotedTogether(prompt));
    EXPECT_GE(promptHeight, neededHeight);
    EXPECT_LE(label.bottom, edit.top);
    EXPECT_LE(edit.bottom, ok.top);
    EXPECT_EQ(ok.top, cancel.top);
    EXPECT_LE(ok.bottom, client.bottom);
    EXPECT_LE(cancel.right, client.right);
  }
}

}  // namespace
}  // namespace pawnsmith::test
