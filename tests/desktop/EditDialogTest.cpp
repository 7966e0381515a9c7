// The real dialog through the host program: pawnsmith edit FILE on the virtual display, driven
// from outside as a user would, with xdotool (mouse and keys sent to the X server), checked by the
// file it leaves and by a screenshot of the preview, which is kept as build/artifacts/dialog.png.
#include <QImage>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "dialog/MinifigWindow.h"
#include "tests/desktop/DesktopProcess.h"
#include "tests/desktop/UserSession.h"
#include "tests/desktop/XvfbServer.h"
#include "tests/support/MissingDependency.h"
#include "tests/support/TestLibrary.h"
#include "toolkit/headless/HeadlessUser.h"
#include "toolkit/ui/ComboBox.h"

namespace pawnsmith::test {
namespace {

using namespace std::chrono_literals;

class EditDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_SHARED_LDRAW();
    PAWNSMITH_REQUIRE_TEST_DISPLAY();
    for (const char* tool : {"xdotool", "import"})
      if (!ProgramOnPath(tool))
        PAWNSMITH_SKIP_WITHOUT(tool, tool << " is not installed (Debian packages xdotool, imagemagick)");
    miniPart = BuiltMiniPart();
    if (miniPart.empty()) PAWNSMITH_SKIP_WITHOUT("MiniPart.ini", "no MiniPart.ini beside the built plug-in");
    library.emplace(SharedLDrawLibrary());
    file = work.Path() / "figure.ldr";
    WriteTextFile(file, kDocument);
  }

  // Starts pawnsmith edit on the file and waits for the dialog's window.
  void OpenDialog() {
    edit.emplace(std::vector<std::string>{PAWNSMITH_PROGRAM, "edit", file.string()},
                 std::map<std::string, std::string>{{"LDRAWDIR", library->Path().string()}}, work.Path());
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (window.empty() && std::chrono::steady_clock::now() < deadline) {
      std::string found;
      try {
        found = RunShell("xdotool search --onlyvisible --name '^Pawnsmith$'");
      } catch (const std::exception&) {
        ASSERT_FALSE(edit->WaitFor(200ms)) << "pawnsmith edit ended: " << edit->Stderr();
        continue;
      }
      std::istringstream ids(found);
      for (std::string id; ids >> id;) {
        const std::string shape = RunShell("xdotool getwindowgeometry --shell " + id);
        // The dialog, not a message box that shares its title.
        if (shape.find("WIDTH=" + std::to_string(kDialogClientWidth)) != std::string::npos &&
            shape.find("HEIGHT=" + std::to_string(kDialogClientHeight + kFigureStripHeight)) != std::string::npos) {
          window = id;
          std::istringstream lines(shape);
          for (std::string line; std::getline(lines, line);) {
            if (line.rfind("X=", 0) == 0) origin.setX(std::stoi(line.substr(2)));
            if (line.rfind("Y=", 0) == 0) origin.setY(std::stoi(line.substr(2)));
          }
        }
      }
    }
    ASSERT_FALSE(window.empty()) << "the dialog did not open: " << edit->Stderr();
    // No window manager runs here, so the window is given the keyboard directly.
    RunShell("xdotool windowfocus --sync " + window);
  }

  // Mouse and keys, in client coordinates of the dialog.
  void Xdotool(const std::string& actions) { RunShell("xdotool " + actions); }
  void ClickAt(int x, int y) {
    Xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
            " click 1 sleep 0.4");
  }

  QImage Screenshot() {
    const std::string shot = (work.Path() / "screen.png").string();
    RunShell("import -window root " + shot);
    QImage screen(QString::fromStdString(shot));
    // The client area: the slots, the band of arm, hand and hip-accessory lists, the strip.
    return screen.copy(QRect(origin, QSize(792, 566 + 120 + 96)));
  }

  int Finish() {
    const auto code = edit->WaitFor(30s);
    if (!code) ADD_FAILURE() << "pawnsmith edit did not end: " << edit->Stderr();
    return code.value_or(-1);
  }

  static constexpr const char* kDocument = "0 Test model\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1  3001.DAT\r\n";
  std::filesystem::path miniPart;
  std::optional<WritableLDrawLibrary> library;
  TempFolder work;
  std::filesystem::path file;
  std::optional<BackgroundProcess> edit;
  std::string window;
  QPoint origin;
};

TEST_F(EditDialogTest, CreateAppendsTheComposedFigureToTheFile) {
  const HeadlessSession expected = ActOutHeadless(library->Path(), miniPart);
  ASSERT_EQ(expected.FigureText.find("message"), std::string::npos) << expected.FigureText;
  ASSERT_NE(expected.FigureText, expected.StartFigureText);
  OpenDialog();
  ASSERT_FALSE(window.empty());

  // The torso after the start one, and the first right-hand tool, each from its drop-down.
  ClickAt(8 + 224, 176 + 10);
  Xdotool("key Down sleep 0.2 key Return sleep 0.6");
  ClickAt(8 + 188, 296 + 10);
  Xdotool("key Down sleep 0.2 key Return sleep 0.6");
  // The head's angle box.
  ClickAt(584 + 24, 96 + 10);
  Xdotool(std::string("type --delay 60 ") + kHeadAngleTyped);
  Xdotool("sleep 1.5");

  const QImage dialog = Screenshot();
  std::filesystem::create_directories(PAWNSMITH_ARTIFACTS_DIR);
  const std::string artifact = std::string(PAWNSMITH_ARTIFACTS_DIR) + "/dialog.png";
  EXPECT_TRUE(dialog.save(QString::fromStdString(artifact)));
  // The preview shows the figure, in its colours.
  EXPECT_GT(CountNonBackgroundPixels(dialog, kPreviewArea), 3000) << "see " << artifact;
  const std::vector<std::int32_t> colors = ChromaticLineColors(expected.FigureText);
  EXPECT_FALSE(colors.empty());
  for (const std::int32_t color : colors)
    EXPECT_GT(CountLitPixels(dialog, kPreviewArea, color), 30) << "LDraw colour " << color << ", see " << artifact;

  Xdotool("key alt+r");
  ASSERT_EQ(Finish(), 0) << edit->Stderr();
  EXPECT_EQ(ReadTextFile(file), std::string(kDocument) + expected.FigureText)
      << "torso " << expected.TorsoEntry << ", tool " << expected.ToolEntry;
  EXPECT_NE(edit->Stdout().find("Wrote"), std::string::npos);
}

// Ctrl+A over a typed angle, then a new angle whose first key gives the same text again: the
// selection must not outlive that key, or the next one replaces the first ("5", Ctrl+A, "50" once
// left "0", and Create wrote that).
TEST_F(EditDialogTest, AnAngleTypedOverItsSelectedTextReachesTheFile) {
  struct Case {
    const char* first;
    const char* over;
  };
  for (const Case& c : {Case{"5", "50"}, Case{"0", "0.5"}}) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.over);
    const std::string expected = HeadlessFigureText(library->Path(), miniPart, [&](ui::HeadlessUser& user) {
      user.PressKeys("txtHips", c.over);
      user.Click("btnCreate");
    });
    const std::string asFirst = HeadlessFigureText(library->Path(), miniPart, [&](ui::HeadlessUser& user) {
      user.PressKeys("txtHips", c.first);
      user.Click("btnCreate");
    });
    ASSERT_EQ(expected.find("message"), std::string::npos) << expected;
    ASSERT_NE(expected, asFirst) << "the hips angle does not show in the figure";
    WriteTextFile(file, kDocument);
    window.clear();
    OpenDialog();
    ASSERT_FALSE(window.empty());
    ClickAt(584 + 24, 376 + 10);  // the hips' angle box
    Xdotool(std::string("type --delay 60 ") + c.first);
    Xdotool(std::string("key ctrl+a type --delay 60 ") + c.over);
    Xdotool("sleep 0.5 key alt+r");
    ASSERT_EQ(Finish(), 0) << edit->Stderr();
    EXPECT_EQ(ReadTextFile(file), std::string(kDocument) + expected);
  }
}

TEST_F(EditDialogTest, AFigureOfTheFileIsChosenChangedAndWrittenBackInPlace) {
  // A figure composed with the same catalogue, between lines of another model.
  const std::string figure = HeadlessFigureText(library->Path(), miniPart, [](ui::HeadlessUser& user) {
    user.Select("cboTorso", user.Get<ui::ComboBox>("cboTorso").ItemIndex() + 1);
    user.PressKeys("txtRArm", "20");
    user.Click("btnCreate");
  });
  ASSERT_EQ(figure.find("message"), std::string::npos) << figure;
  // The lines before do not touch the figure: a line written as the figure's are, right before
  // it, could be read as its headgear accessory.
  const std::string before = "0 Test model\r\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\r\n0 STEP\r\n";
  const std::string after = "0 STEP\r\n1 15 0 -8 0 1 0 0 0 1 0 0 0 1 3005.dat\r\n0\r\n";
  const std::string document = before + figure + after;
  WriteTextFile(file, document);
  const std::string expected = HeadlessDocumentAfter(library->Path(), miniPart, document, [](ui::HeadlessUser& user) {
    user.Select("cboFigure", 1);
    user.ReplaceText("txtHead", kHeadAngleTyped);
    user.Click("btnCreate");
  });
  ASSERT_EQ(expected.find("message"), std::string::npos) << expected;
  ASSERT_NE(expected, document) << "the head's angle does not show in the figure";
  ASSERT_EQ(expected.substr(0, before.size()), before);
  ASSERT_EQ(expected.substr(expected.size() - after.size()), after);

  OpenDialog();
  ASSERT_FALSE(window.empty());
  // The document's figure, the entry after "New figure"; then the head's angle typed over.
  ClickAt(72 + 240, 694 + 10);
  Xdotool("key Down sleep 0.2 key Return sleep 1.5");
  ClickAt(584 + 24, 96 + 10);
  Xdotool(std::string("key ctrl+a type --delay 60 ") + kHeadAngleTyped);
  Xdotool("sleep 1");
  std::filesystem::create_directories(PAWNSMITH_ARTIFACTS_DIR);
  const std::string artifact = std::string(PAWNSMITH_ARTIFACTS_DIR) + "/dialog-figure.png";
  const QImage shot = Screenshot();
  EXPECT_TRUE(shot.save(QString::fromStdString(artifact)));
  EXPECT_GT(CountNonBackgroundPixels(shot, kPreviewArea), 3000) << "see " << artifact;
  Xdotool("key alt+r");
  ASSERT_EQ(Finish(), 0) << edit->Stderr();
  EXPECT_EQ(ReadTextFile(file), expected) << "see " << artifact;
}

TEST_F(EditDialogTest, CancelLeavesTheFileUntouched) {
  const auto before = std::filesystem::last_write_time(file);
  OpenDialog();
  ASSERT_FALSE(window.empty());
  // The dialog as it opens, with the start figure: kept as artifacts/dialog-start.png.
  Xdotool("sleep 1");
  const QImage start = Screenshot();
  std::filesystem::create_directories(PAWNSMITH_ARTIFACTS_DIR);
  EXPECT_TRUE(start.save(QString(PAWNSMITH_ARTIFACTS_DIR) + "/dialog-start.png"));
  EXPECT_GT(CountNonBackgroundPixels(start, kPreviewArea), 3000);
  ClickAt(8 + 224, 176 + 10);
  Xdotool("key Down sleep 0.2 key Return sleep 0.6");
  Xdotool("key alt+c");
  ASSERT_EQ(Finish(), 0) << edit->Stderr();
  EXPECT_EQ(ReadTextFile(file), kDocument);
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
}

// A Qt that cannot start its platform (here one it does not have) is a message that says why and
// what to set, and exit status 1, never an abort; the file is left as it was.
TEST_F(EditDialogTest, ADesktopThatCannotStartSaysWhyAndExitsOne) {
  BackgroundProcess run(std::vector<std::string>{PAWNSMITH_PROGRAM, "edit", file.string()},
                        {{"LDRAWDIR", library->Path().string()}, {"QT_QPA_PLATFORM", "nonexistent"}}, work.Path());
  const auto code = run.WaitFor(60s);
  ASSERT_TRUE(code) << "pawnsmith edit did not end";
  EXPECT_EQ(*code, 1) << run.Stderr();
  EXPECT_NE(run.Stderr().find("cannot start Qt"), std::string::npos) << run.Stderr();
  EXPECT_NE(run.Stderr().find("QT_QPA_PLATFORM is \"nonexistent\""), std::string::npos) << run.Stderr();
  EXPECT_EQ(ReadTextFile(file), kDocument);
}

}  // namespace
}  // namespace pawnsmith::test
