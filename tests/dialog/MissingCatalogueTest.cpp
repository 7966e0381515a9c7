// A dialog started without MiniPart.ini: one message at start-up names the file looked for; with
// an LDraw folder it offers to write one, which happens once the dialog shows, to the host's
// Plugins folder or, where that cannot be written, to the user's own place, and the lists are
// filled from it in the same activation.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

namespace fs = std::filesystem;

class MissingCatalogueTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    fs::remove(host.MiniPartPath());
  }

  // The host folder's sources with the user's MiniPart.ini under a folder of the test's own.
  ConfigurationSourcesFactory Sources() const {
    return [base = host.Sources(), user = UserMiniPart().string()](MessageReporter* messages) {
      ConfigurationSources sources = base(messages);
      sources.UserMiniPartPath = user;
      return sources;
    };
  }
  fs::path UserMiniPart() const { return appData_.Path() / "Pawnsmith" / "MiniPart.ini"; }

  // Opens the dialog, shows it with the driver and returns the modal result.
  ui::ModalResult Show(const ui::HeadlessApplication::Driver& driver) {
    host.WriteSettings(settings);
    dialog = std::make_unique<TfrmMinifig>(app, Sources());
    app.SetDriver(driver);
    return dialog->ShowModal();
  }


private:
  TempFolder appData_;
};

TEST_F(MissingCatalogueTest, WithoutAnLDrawFolderOneMessageNamesTheFileAndTheDialogStaysUsable) {
  settings.LDrawDir.clear();
  const auto result = Show([](ui::HeadlessUser& user) { user.Click("btnCancel"); });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_EQ(app.Messages()[0].Kind, ui::MessageKind::Information);
  EXPECT_NE(app.Messages()[0].Text.find("MiniPart.ini"), std::string::npos) << app.Messages()[0].Text;
  EXPECT_EQ(app.Messages()[0].Text, MissingCatalogueText(dialog->Settings().HostMiniPartPath));
  EXPECT_EQ(dialog->Row(SlotTorso).PartList->ItemCount(), 0);
}

TEST_F(MissingCatalogueTest, NoToTheOfferLeavesTheListsEmptyAndWritesNothingWhileCreateStillWorks) {
  const auto result = Show([](ui::HeadlessUser& user) { user.Click("btnCreate"); });
  EXPECT_EQ(result, ui::ModalResult::OK);
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_EQ(app.Messages()[0].Kind, ui::MessageKind::Question);
  const std::string& question = app.Messages()[0].Text;
  EXPECT_NE(question.find(dialog->Settings().HostMiniPartPath), std::string::npos) << question;
  EXPECT_NE(question.find(library->Path().string()), std::string::npos) << question;
  EXPECT_FALSE(fs::exists(host.MiniPartPath()));
  EXPECT_FALSE(fs::exists(UserMiniPart()));
  EXPECT_EQ(dialog->Row(SlotTorso).PartList->ItemCount(), 0);
  EXPECT_FALSE(dialog->FigureText.empty());
}

// Where the file goes: the host's Plugins folder, or the user's place when the host's cannot be
// written (here a file stands where the Plugins folder would be, which no account can write into).
struct WriteCase {
  const char* Name;
  bool HostWritable;
};

TEST_F(MissingCatalogueTest, YesWritesTheLibrarysCatalogueWithProgressAndFillsTheListsFromIt) {
  const std::string shipped = ReadTextFile(PAWNSMITH_SHIPPED_MINIPART);
  for (const WriteCase c : {WriteCase{"host folder", true}, WriteCase{"read-only host folder", false}}) {
    SCOPED_TRACE(c.Name);
    app.ClearMessages();
    fs::remove_all(host.Path() / "Plugins");
    fs::remove_all(UserMiniPart().parent_path());
    if (c.HostWritable) fs::create_directories(host.Path() / "Plugins");
    else WriteTextFile(host.Path() / "Plugins", "not a folder");
    app.AnswerQuestion(true);
    dialog.reset();
    const auto result = Show([&](ui::HeadlessUser& user) {
      // Filled by the time the user acts, in this activation.
      EXPECT_GT(dialog->Row(SlotTorso).PartList->ItemCount(), 1);
      EXPECT_FALSE(dialog->lblCatalogueProgress.Visible());
      user.Click("btnCreate");
    });
    EXPECT_EQ(result, ui::ModalResult::OK);
    const fs::path written = c.HostWritable ? host.MiniPartPath() : UserMiniPart();
    ASSERT_TRUE(fs::exists(written)) << MessagesText(app);
    // The generator's catalogue for this library is the one the plug-in ships.
    EXPECT_EQ(ReadTextFile(written), shipped);
    if (!c.HostWritable) {
      EXPECT_FALSE(fs::is_directory(host.Path() / "Plugins"));
    }
    EXPECT_GT(app.PendingChangesShown(), 1) << "the progress was never brought to the screen";
    EXPECT_EQ(dialog->lblCatalogueProgress.Caption(), "Writing MiniPart.ini: 100 %");
    ASSERT_EQ(app.Messages().size(), 2u) << MessagesText(app);
    EXPECT_EQ(app.Messages()[0].Kind, ui::MessageKind::Question);
    EXPECT_NE(app.Messages()[1].Text.find(dialog->Settings().MiniPartPath), std::string::npos) << MessagesText(app);
    EXPECT_FALSE(dialog->FigureText.empty());
    // The next activation reads the new file and asks nothing.
    app.ClearMessages();
    dialog.reset();
    Show([](ui::HeadlessUser& user) { user.Click("btnCancel"); });
    EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
    EXPECT_EQ(dialog->Settings().MiniPartPath, files::MapPathForWriting(written.string()));
  }
}

TEST_F(MissingCatalogueTest, TheHostsFileWinsOverTheUsersAndTheUsersIsReadWhenTheHostsIsMissing) {
  fs::create_directories(UserMiniPart().parent_path());
  WriteTextFile(UserMiniPart(), kTestMiniPart);
  Show([](ui::HeadlessUser& user) { user.Click("btnCancel"); });
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  EXPECT_EQ(dialog->Settings().MiniPartPath, files::MapPathForWriting(UserMiniPart().string()));
  EXPECT_GT(dialog->Row(SlotTorso).PartList->ItemCount(), 0);

  host.WriteMiniPart(std::string(kTestMiniPart) + "\r\n");
  dialog.reset();
  Show([](ui::HeadlessUser& user) { user.Click("btnCancel"); });
  EXPECT_EQ(dialog->Settings().MiniPartPath, files::MapPathForWriting(host.MiniPartPath().string()));
}

}  // namespace
}  // namespace pawnsmith::test
