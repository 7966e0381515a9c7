// The real dialog in-process: the plug-in loaded as a host loads it, into a program that runs its
// own QApplication, which the plug-in must use and leave running. Driven with QTest once the
// dialog's window shows.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "platform/library/SharedLibrary.h"
#include "plugin/PluginExports.h"
#include "tests/desktop/QtTestSupport.h"
#include "tests/desktop/UserSession.h"
#include "tests/desktop/XvfbServer.h"
#include "tests/process/RecordArgsStandIn.h"
#include "tests/support/MissingDependency.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {
namespace {

std::optional<std::string> returned;

void PAWNSMITH_STDCALL ReturnText(const char* text, const char*) { returned = text; }

class PluginQtTest : public ::testing::Test {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_SHARED_LDRAW();
    PAWNSMITH_REQUIRE_TEST_DISPLAY();
    miniPart = BuiltMiniPart();
    if (miniPart.empty()) PAWNSMITH_SKIP_WITHOUT("MiniPart.ini", "no MiniPart.ini beside the built plug-in");
    TestQApplication();
    library.emplace(SharedLDrawLibrary());
    SetEnvironment("LDRAWDIR", library->Path().string().c_str());
    plugin.emplace(PAWNSMITH_PLUGIN_PATH);
    processText = reinterpret_cast<ProcessTextProc>(plugin->Symbol("ProcessText"));
    ASSERT_NE(processText, nullptr);
  }

  std::filesystem::path miniPart;
  std::optional<WritableLDrawLibrary> library;
  std::optional<platform::SharedLibrary> plugin;
  ProcessTextProc processText = nullptr;
};

// Widgets of the dialog that cover each other. The layout lets neighbouring boxes share their
// edge pixel (a list 337 wide at 8 meets its colour box at 344), which is no overlap to the eye.
std::string Overlaps(QDialog& dialog) {
  std::string found;
  const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < widgets.size(); ++i)
    for (qsizetype k = i + 1; k < widgets.size(); ++k) {
      QWidget* a = widgets[i];
      QWidget* b = widgets[k];
      const QRect common = a->geometry().intersected(b->geometry());
      if (a->isVisible() && b->isVisible() && common.width() > 1 && common.height() > 1)
        found += a->objectName().toStdString() + " and " + b->objectName().toStdString() + "; ";
    }
  return found;
}

TEST_F(PluginQtTest, TheDialogRunsOnTheHostsQApplication) {
  const HeadlessSession expected = ActOutHeadless(library->Path(), miniPart);
  ASSERT_EQ(expected.FigureText.find("message"), std::string::npos) << expected.FigureText;
  QApplication* host = qApp;
  std::string overlaps = "(not shown)";
  QImage preview;
  int torsoShown = -1;
  WhenModalOpens("frmMinifig", [&](QWidget& window) {
    auto& dialog = static_cast<QDialog&>(window);
    dialog.activateWindow();
    (void)QTest::qWaitForWindowActive(&dialog, 2000);
    overlaps = Overlaps(dialog);
    auto* torso = dialog.findChild<QComboBox*>("cboTorso");
    auto* tool = dialog.findChild<QComboBox*>("cboRTool");
    auto* head = dialog.findChild<QLineEdit*>("txtHead");
    auto* view = dialog.findChild<QOpenGLWidget*>("GLSceneViewer1");
    if (!torso || !tool || !head || !view) {
      ADD_FAILURE() << "controls missing";
      dialog.close();
      return;
    }
    for (QComboBox* list : {torso, tool}) {
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Down);
    }
    torsoShown = torso->currentIndex();
    head->setFocus();
    QTest::keyClicks(head, kHeadAngleTyped);
    preview = view->grabFramebuffer();
    QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 3000);
  });
  returned.reset();
  processText("0 Model\r\n", "figure.ldr", 0, 0, 0, 0, ReturnText);

  ASSERT_TRUE(returned);
  EXPECT_EQ(*returned, "0 Model\r\n\r\n" + expected.FigureText);
  EXPECT_EQ(torsoShown, expected.TorsoIndex);
  EXPECT_EQ(overlaps, "");
  EXPECT_EQ(QCoreApplication::instance(), host) << "the plug-in must leave the host's QApplication alone";
  ASSERT_EQ(preview.size(), kPreviewArea.size());
  const QRect all(QPoint(0, 0), kPreviewArea.size());
  EXPECT_GT(CountNonBackgroundPixels(preview, all), 3000);
  for (const std::int32_t color : ChromaticLineColors(expected.FigureText))
    EXPECT_GT(CountLitPixels(preview, all, color), 30) << "LDraw colour " << color;
}

}  // namespace
}  // namespace pawnsmith::test
