// The dialog's template row, headless: saving the figure the boxes compose, loading a template
// into every box, renaming and deleting the user's own, each asking first and each refusal or
// cancel leaving Templates.ini as it was; the shipped templates can only be loaded.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/templates/TemplateStore.h"
#include "catalogue/read/PartCatalogue.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

namespace fs = std::filesystem;

class TemplateRowTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteTextFile(host.Path() / "Plugins" / "Templates.ini", kTestShippedTemplates);
  }
  fs::path UserTemplates() const { return user_.Path() / "pawnsmith" / "Templates.ini"; }
  void WriteUserTemplates(const std::string& text) const {
    fs::create_directories(UserTemplates().parent_path());
    WriteTextFile(UserTemplates(), text);
  }
  std::string UserText() const { return fs::exists(UserTemplates()) ? ReadTextFile(UserTemplates()) : "(none)"; }

  // The host's folder, and the user's settings folder of the test's own.
  TfrmMinifig& OpenWithUser() {
    host.WriteSettings(settings);
    dialog.reset();
    const auto base = host.Sources();
    const std::string userMiniPart = (user_.Path() / "pawnsmith" / "MiniPart.ini").string();
    dialog = std::make_unique<TfrmMinifig>(app, [base, userMiniPart](MessageReporter* messages) {
      ConfigurationSources sources = base(messages);
      sources.UserMiniPartPath = userMiniPart;
      return sources;
    });
    person_.emplace(app, *dialog);
    return *dialog;
  }
  ui::HeadlessUser& Person() { return *person_; }

  std::vector<std::string> Listed() const { return dialog->Templates().cboTemplate.Items(); }
  void Choose(const std::string& name) { Person().SelectEntry("cboTemplate", name); }
  // Picks the part box's entry of a file name (without ".dat").
  void ChoosePart(const std::string& box, const std::string& file) {
    const auto& combo = Person().Get<ui::ComboBox>(box);
    for (int i = 0; i < combo.ItemCount(); ++i)
      if (EqualsNoCase(PartEntryFileName(combo.Item(i)).value_or(""), file)) return Person().Select(box, i);
    FAIL() << box << " offers no " << file;
  }
  void ChangeFigure() {
    ChoosePart("cboTorso", "973p01");
    Person().SelectEntry("cboHipsC", "White");
    Person().ReplaceText("txtHead", "12.34567");
    ChoosePart("cboRTool", "95330");
    Person().ReplaceText("txtRArm", "30");
  }
  bool Enabled(const char* name) { return Person().Get<ui::Control>(name).Enabled(); }

private:
  TempFolder user_;
  std::optional<ui::HeadlessUser> person_;
};

TEST_F(TemplateRowTest, SavedFiguresComeBackIntoEveryBoxAndShippedOnesOnlyLoad) {
  WriteUserTemplates("; my own\r\n[Old One]\r\nHead Color=4\r\n");
  OpenWithUser();
  ASSERT_EQ(MessagesText(app), "");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Default Figure", "Knight", "Old One"}));
  EXPECT_FALSE(Enabled("btnTemplateLoad"));
  EXPECT_TRUE(Enabled("btnTemplateSave"));
  Choose("Knight");
  EXPECT_TRUE(Enabled("btnTemplateLoad"));
  EXPECT_FALSE(Enabled("btnTemplateRename"));
  EXPECT_FALSE(Enabled("btnTemplateDelete"));
  Choose("Old One");
  EXPECT_TRUE(Enabled("btnTemplateRename"));
  EXPECT_TRUE(Enabled("btnTemplateDelete"));

  ChangeFigure();
  const std::string changed = dialog->FigureText;
  app.AnswerText("Mine");
  Person().Click("btnTemplateSave");
  EXPECT_EQ(UserText().substr(0, 40), "; my own\r\n[Old One]\r\nHead Color=4\r\n\r\n[Mi");
  EXPECT_EQ(dialog->Templates().cboTemplate.Text(), "Mine");

  // Back to the default figure by its template, then the saved one into every box again.
  Choose("Default Figure");
  Person().Click("btnTemplateLoad");
  EXPECT_NE(dialog->FigureText, changed);
  EXPECT_EQ(Person().Get<ui::FloatEdit>("txtHead").Text(), "0");
  Choose("Mine");
  Person().Click("btnTemplateLoad");
  EXPECT_EQ(dialog->FigureText, changed);
  EXPECT_TRUE(EqualsNoCase(PartEntryFileName(Person().Get<ui::ComboBox>("cboTorso").Text()).value_or(""), "973p01"));
  EXPECT_EQ(Person().Get<ui::ComboBox>("cboHipsC").Text(), "White");
  EXPECT_EQ(Person().Get<ui::FloatEdit>("txtHead").Text(), "12.34567");
  // The store's own composition of the saved choices: the same figure.
  const IniFile catalogue = IniFile::Load(host.MiniPartPath().string());
  const TemplateStore store = TemplateStore::Load(UserTemplates().string(), "");
  EXPECT_EQ(ChoicesText(store.Find("Mine"), &catalogue), changed);
  EXPECT_EQ(MessagesText(app), "Save the figure as the template named:\n");
}

TEST_F(TemplateRowTest, APartTheListsLackIsAddedToItsBoxMarkedAndWorn) {
  OpenWithUser();
  const std::string start = dialog->FigureText;
  Choose("Knight");
  Person().Click("btnTemplateLoad");
  // The test catalogue offers the helmet but not that torso: the torso box gains it, marked, for
  // this activation, and the figure wears what the template holds.
  EXPECT_EQ(MessagesText(app), "");
  const ui::ComboBox& torso = Person().Get<ui::ComboBox>("cboTorso");
  EXPECT_EQ(torso.ItemIndex(), 0);
  EXPECT_EQ(torso.Text().rfind(std::string(kFromTemplateMark), 0), 0u) << torso.Text();
  EXPECT_TRUE(EqualsNoCase(PartEntryFileName(torso.Text()).value_or(""), "973P40"));
  EXPECT_TRUE(EqualsNoCase(dialog->DATMinifig1.Slot(SlotTorso).SubPart(), "973P40"));
  EXPECT_TRUE(EqualsNoCase(PartEntryFileName(Person().Get<ui::ComboBox>("cboHat").Text()).value_or(""), "3844"));
  EXPECT_NE(dialog->FigureText, start);
  // Saved again under a new name, the template keeps the part it came with.
  app.AnswerText("Knight Again");
  Person().Click("btnTemplateSave");
  const TemplateStore store = TemplateStore::Load(UserTemplates().string(), "");
  EXPECT_TRUE(EqualsNoCase(store.Find("Knight Again").Parts[SlotTorso], "973P40.DAT"));
}

struct AskCase {
  const char* Name;
  const char* Button;
  std::optional<std::string> Typed;  // nullopt: Cancel
  bool Yes;                          // the answer to a question after it
  std::vector<std::string> Listed;
  const char* Asked;                 // the last prompt or question
};

TEST_F(TemplateRowTest, EveryChangeAsksAndCancelOrNoOrARefusalLeavesTheFile) {
  const std::string mine = "[Mine]\r\nHead Color=4\r\n\r\n[Other]\r\nHead Color=1\r\n";
  const std::vector<std::string> both{"Default Figure", "Knight", "Mine", "Other"};
  const std::vector<AskCase> cases = {
      {"save cancelled", "btnTemplateSave", std::nullopt, true, both, "Save the figure as the template named:"},
      {"save over, no", "btnTemplateSave", "other", false, both, "Replace the template \"other\" with this figure?"},
      {"save over a shipped one", "btnTemplateSave", "knight", true, both, "belongs to a shipped template"},
      {"rename cancelled", "btnTemplateRename", std::nullopt, true, both, "Rename the template \"Mine\" to:"},
      {"rename over, no", "btnTemplateRename", "Other", false, both, "Replace the template \"Other\" with \"Mine\"?"},
      {"rename to a shipped one", "btnTemplateRename", "Default Figure", true, both, "belongs to a shipped template"},
      {"rename to a bad name", "btnTemplateRename", "[x]", true, both, "\"[\" or \"]\""},
      {"delete, no", "btnTemplateDelete", std::nullopt, false, both, "Delete the template \"Mine\"?"},
  };
  for (const AskCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteUserTemplates(mine);
    app.ClearMessages();
    OpenWithUser();
    Choose("Mine");
    if (std::string(c.Button) != "btnTemplateDelete") app.AnswerText(c.Typed);
    app.AnswerQuestion(c.Yes);
    Person().Click(c.Button);
    ASSERT_FALSE(app.Messages().empty());
    EXPECT_NE(app.Messages().back().Text.find(c.Asked), std::string::npos) << MessagesText(app);
    EXPECT_EQ(UserText(), mine);
    EXPECT_EQ(Listed(), c.Listed);
    while (app.AskYesNo("drain")) {}  // an answer the case did not take
  }
  // Yes to each: replaced, renamed over, deleted.
  WriteUserTemplates(mine);
  OpenWithUser();
  Choose("Mine");
  Person().ReplaceText("txtHead", "7");
  app.AnswerText("Other");
  app.AnswerQuestion(true);
  Person().Click("btnTemplateSave");
  EXPECT_EQ(TemplateStore::Load(UserTemplates().string(), "").Find("Other").Angles[SlotHead], 700000);
  Choose("Mine");
  app.AnswerText("Other");
  app.AnswerQuestion(true);
  Person().Click("btnTemplateRename");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Default Figure", "Knight", "Other"}));
  EXPECT_EQ(TemplateStore::Load(UserTemplates().string(), "").Find("Other").Colors[SlotHead], 4);
  Choose("Other");
  app.AnswerQuestion(true);
  Person().Click("btnTemplateDelete");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Default Figure", "Knight"}));
  EXPECT_EQ(UserText(), "");
}

TEST_F(TemplateRowTest, ADamagedFileIsSaidAtStartAndTheRowWritesNothing) {
  const std::string damaged = "[Mine]\r\nHead Angle=400\r\n\r\n[Other]\r\nHead Color=4\r\n";
  WriteUserTemplates(damaged);
  OpenWithUser();
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find(UserTemplates().string()), std::string::npos) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("Head Angle=400"), std::string::npos) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("The shipped templates can be loaded"), std::string::npos) << MessagesText(app);
  // The shipped templates stay usable; the user's are left out and nothing is written.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Default Figure", "Knight"}));
  Choose("Knight");
  EXPECT_TRUE(Enabled("btnTemplateLoad"));
  EXPECT_FALSE(Enabled("btnTemplateRename"));
  EXPECT_FALSE(Enabled("btnTemplateDelete"));
  const std::string start = dialog->FigureText;
  Person().Click("btnTemplateLoad");
  EXPECT_NE(dialog->FigureText, start);
  EXPECT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  // "Save..." says why again, before it asks for a name.
  Person().Click("btnTemplateSave");
  ASSERT_EQ(app.Messages().size(), 2u) << MessagesText(app);
  EXPECT_NE(app.Messages()[1].Text.find("Head Angle=400"), std::string::npos) << MessagesText(app);
  EXPECT_EQ(app.Messages()[1].Text.find("Save the figure as"), std::string::npos) << MessagesText(app);
  EXPECT_EQ(UserText(), damaged);
  // The rest of the dialog works on.
  ChoosePart("cboTorso", "973p01");
  Person().Click("btnCreate");
  EXPECT_EQ(dialog->GetModalResult(), ui::ModalResult::OK);
}

// A folder where the user's file belongs is said as a damaged file is, not read as an empty one.
TEST_F(TemplateRowTest, AFolderInTheFilesPlaceIsSaidAndTheShippedOnesStillLoad) {
  fs::create_directories(UserTemplates() / "kept");
  OpenWithUser();
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("it is a folder"), std::string::npos) << MessagesText(app);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Default Figure", "Knight"}));
  EXPECT_TRUE(fs::is_directory(UserTemplates() / "kept"));
}

}  // namespace
}  // namespace pawnsmith::test
