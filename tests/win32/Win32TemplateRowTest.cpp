// The template row of the Win32 dialog on real windows: a shipped template loaded into the boxes,
// the figure saved under a name typed into the text dialog, written to Templates.ini under the
// user's APPDATA as the plug-in finds it, a second save of that name refused by "No", then
// renamed and deleted with the confirmation; the shipped templates can only be loaded.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/templates/TemplateStore.h"
#include "config/Configuration.h"
#include "tests/win32/Win32DialogHarness.h"

namespace pawnsmith::test {
namespace {

namespace fs = std::filesystem;

// The dialog reads the user's settings folder from APPDATA, as the plug-in does; the variable
// names a folder of the test's own while it runs.
class Win32TemplateRowTest : public Win32DialogTest {
protected:
  void SetUp() override {
    Win32DialogTest::SetUp();
    if (IsSkipped()) return;
    const char* before = std::getenv("APPDATA");
    if (before) appDataBefore_ = before;
    _putenv_s("APPDATA", appData_.Path().string().c_str());
    WriteTextFile(host.MiniPartPath().parent_path() / "Templates.ini", kTestShippedTemplates);
  }
  void TearDown() override { _putenv_s("APPDATA", appDataBefore_.c_str()); }

  ConfigurationSourcesFactory Sources() const override {
    const auto base = host.Sources();
    return [base](MessageReporter* messages) {
      ConfigurationSources sources = base(messages);
      sources.UserMiniPartPath = UserMiniPartPathFrom(SystemEnvironment);
      return sources;
    };
  }

  fs::path UserTemplates() const { return appData_.Path() / "Pawnsmith" / "Templates.ini"; }
  std::string UserText() const { return fs::exists(UserTemplates()) ? ReadTextFile(UserTemplates()) : "(none)"; }

private:
  TempFolder appData_;
  std::string appDataBefore_;
};

// A press whose handler asks: posted, so that this thread is free to answer.
void PressAsking(DialogDriver& d, std::string_view button) { PostMessageA(d.Of(button), BM_CLICK, 0, 0); }

void WaitUntilClosed(HWND box) {
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 30s)) << "the box stayed open";
}

// Answers the text dialog: the text it was preset with, after typing `typed` over it and OK.
std::string TypeIntoTextDialog(DialogDriver& d, const std::string& typed) {
  HWND box = d.WaitForBox();
  if (!box) {
    ADD_FAILURE() << "no text dialog came up";
    return "";
  }
  HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
  if (!edit) {
    ADD_FAILURE() << "the box that came up has no edit: " << DialogBoxText(box);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    WaitUntilClosed(box);
    return "";
  }
  const std::string preset = TextOf(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, '\b', 1);
  for (const char key : typed) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(key), 1);
  PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  WaitUntilClosed(box);
  return preset;
}

// Answers a question by its button (IDYES, IDNO); returns what it asked.
std::string AnswerQuestion(DialogDriver& d, int button) {
  HWND box = d.WaitForBox();
  if (!box) {
    ADD_FAILURE() << "no question came up";
    return "";
  }
  const std::string asked = DialogBoxText(box);
  HWND answer = GetDlgItem(box, button);
  EXPECT_NE(answer, nullptr) << "the box offers no such answer: " << asked;
  PostMessageA(answer, BM_CLICK, 0, 0);
  WaitUntilClosed(box);
  return asked;
}

TEST_F(Win32TemplateRowTest, LoadSaveRenameAndDeleteThroughTheWindowsWriteTheUsersFileOnlyWhenAnswered) {
  Run([&](DialogDriver& d) {
    HWND list = d.Of("cboTemplate");
    const auto enabled = [&](std::string_view button) { return IsWindowEnabled(d.Of(button)) != FALSE; };
    const auto choose = [&](const std::string& name) {
      const std::vector<std::string> entries = ListTexts(list);
      for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == name) return d.Pick("cboTemplate", static_cast<int>(i));
      ADD_FAILURE() << "the list offers no " << name;
    };
    const auto listedAfterTheClick = [&](const std::vector<std::string>& expected) {
      EXPECT_TRUE(WaitUntil([&] { return ListTexts(list) == expected; }, 30s))
          << "the list shows " << ::testing::PrintToString(ListTexts(list));
      d.Ui().Flush();
    };
    const std::vector<std::string> shipped{"Default Figure", "Knight"};
    EXPECT_EQ(ListTexts(list), shipped);
    EXPECT_FALSE(enabled("btnTemplateLoad"));
    EXPECT_TRUE(enabled("btnTemplateSave"));

    // The shipped knight: it can be loaded, not renamed or deleted, and every box shows it.
    choose("Knight");
    EXPECT_TRUE(enabled("btnTemplateLoad"));
    EXPECT_FALSE(enabled("btnTemplateRename"));
    EXPECT_FALSE(enabled("btnTemplateDelete"));
    const std::string torsoBefore = TextOf(d.Of("cboTorso"));
    SendMessageA(d.Of("btnTemplateLoad"), BM_CLICK, 0, 0);
    const std::string torso = TextOf(d.Of("cboTorso"));
    EXPECT_NE(torso, torsoBefore);
    EXPECT_TRUE(EqualsNoCase(PartEntryFileName(torso).value_or(""), "973p40")) << torso;
    EXPECT_TRUE(EqualsNoCase(PartEntryFileName(TextOf(d.Of("cboHat"))).value_or(""), "3844"));
    EXPECT_EQ(TextOf(d.EditOf("cboHatC")), "Light Gray");
    EXPECT_EQ(UserText(), "(none)");

    // Saved under a typed name, into the user's file, which the store reads back as the figure
    // the boxes compose.
    d.ReplaceText("txtHead", "25");
    PressAsking(d, "btnTemplateSave");
    EXPECT_EQ(TypeIntoTextDialog(d, "Sir Kay"), "");
    listedAfterTheClick({"Default Figure", "Knight", "Sir Kay"});
    ASSERT_TRUE(fs::exists(UserTemplates())) << "nothing written under APPDATA";
    // The store's own composition of what it read: the figure the dialog shows.
    const IniFile catalogue = IniFile::Load(host.MiniPartPath().string());
    const auto composed = [&](const std::string& name) {
      return ChoicesText(TemplateStore::Load(UserTemplates().string(), "").Find(name), &catalogue);
    };
    const std::string shown = d.Model([](TfrmMinifig& f) { return f.FigureText; });
    EXPECT_EQ(composed("Sir Kay"), shown);
    EXPECT_EQ(TextOf(list), "Sir Kay");
    EXPECT_TRUE(enabled("btnTemplateRename"));
    EXPECT_TRUE(enabled("btnTemplateDelete"));

    // The same name again asks first, and "No" keeps the saved one.
    const std::string saved = UserText();
    d.ReplaceText("txtHead", "40");
    PressAsking(d, "btnTemplateSave");
    EXPECT_EQ(TypeIntoTextDialog(d, "Sir Kay"), "Sir Kay");
    EXPECT_EQ(AnswerQuestion(d, IDNO), "Replace the template \"Sir Kay\" with this figure?");
    d.Ui().Flush();
    EXPECT_EQ(UserText(), saved);

    PressAsking(d, "btnTemplateRename");
    EXPECT_EQ(TypeIntoTextDialog(d, "Sir Gawain"), "Sir Kay");
    listedAfterTheClick({"Default Figure", "Knight", "Sir Gawain"});
    EXPECT_FALSE(TemplateStore::Load(UserTemplates().string(), "").Has("Sir Kay"));
    // The figure saved first: "No" kept it over the one shown since.
    EXPECT_EQ(composed("Sir Gawain"), shown);

    // Delete asks: "No" keeps it, "Yes" takes it out of the file.
    PressAsking(d, "btnTemplateDelete");
    EXPECT_EQ(AnswerQuestion(d, IDNO), "Delete the template \"Sir Gawain\"?");
    d.Ui().Flush();
    EXPECT_EQ(ListTexts(list).size(), 3u);
    PressAsking(d, "btnTemplateDelete");
    AnswerQuestion(d, IDYES);
    listedAfterTheClick(shipped);
    EXPECT_FALSE(TemplateStore::Load(UserTemplates().string(), "").Has("Sir Gawain"));

    choose("Default Figure");
    EXPECT_FALSE(enabled("btnTemplateRename"));
    EXPECT_FALSE(enabled("btnTemplateDelete"));
    SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
  });
}

}  // namespace
}  // namespace pawnsmith::test
