// The Win32 backend's text question on real windows: a dialog owned by the program, preset with
// the text, with its buttons named, whose OK gives the typed line and whose Cancel and close box
// give nothing.
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/win32/Win32TestSupport.h"
#include "toolkit/win32/Win32Application.h"

namespace pawnsmith::test {
namespace {

struct AnswerCase {
  const char* Name;
  UINT Message;
  WPARAM Command;
  std::optional<std::string> Expected;
};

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
      HWND box = nullptr;
      found = WaitUntil([&] {
        box = FindThreadWindow(thread, "#32770", "Pawnsmith");
        return box && IsWindowVisible(box);
      }, 30s);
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

}  // namespace
}  // namespace pawnsmith::test
