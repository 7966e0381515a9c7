// The plug-in's dialog on whatever user interface the process has, or on none.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"
#include "plugin/Activation.h"
#include "plugin/PluginDialog.h"
#include "tests/process/RecordArgsStandIn.h"

namespace pawnsmith {
namespace {

// The host's settings are those of this test program's folder, which has none; the
// environment must not point the dialog at a real library either.
class PluginDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* ldraw = std::getenv("LDRAWDIR")) saved_ = ldraw;
    test::SetEnvironment("LDRAWDIR", nullptr);
  }
  void TearDown() override {
    if (saved_) test::SetEnvironment("LDRAWDIR", saved_->c_str());
  }

  std::optional<std::string> Activate(const char* text) {
    std::optional<std::string> result;
    RunActivation(
        text, "", CreatePluginDialog, [&](const char* returned, const char*) { result = returned; },
        [](const std::string& message) { ADD_FAILURE() << message; });
    return result;
  }

private:
  std::optional<std::string> saved_;
};

TEST_F(PluginDialogTest, WithoutAUserInterfaceTheDialogClosesAndTheTextComesBack) {
  ASSERT_EQ(ui::Application::CurrentOrNull(), nullptr);
  EXPECT_EQ(Activate("0 Model\r\n"), "0 Model\r\n");
}

TEST_F(PluginDialogTest, TheDialogRunsOnTheCurrentUserInterface) {
  bool shown = false;
  ui::HeadlessApplication app([&](ui::HeadlessUser& user) {
    shown = true;
    // No LDraw folder is configured here: the warning state, where only Cancel is left.
    EXPECT_TRUE(user.Get<ui::Label>("lblLdrawWarning").Visible());
    user.Click("btnCancel");
  });
  ui::ApplicationScope scope(app);
  EXPECT_EQ(Activate("0 Model\r\n"), "0 Model\r\n");
  EXPECT_TRUE(shown);
}

TEST_F(PluginDialogTest, AnErrorThatEndsTheActivationGoesToTheUserInterfaceOrStderr) {
  {
    ui::HeadlessApplication app;
    ui::ApplicationScope scope(app);
    ReportPluginError("The dialog could not be shown");
    ASSERT_EQ(app.Messages().size(), 1u);
    EXPECT_EQ(app.Messages()[0].Text, "The dialog could not be shown");
  }
  ::testing::internal::CaptureStderr();
  ReportPluginError("The dialog could not be shown");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Pawnsmith: The dialog could not be shown\n");
}

}  // namespace
}  // namespace pawnsmith
