// The real dialog in-process: the plug-in loaded as a host loads it, into a program that runs its
// own QApplication, which the plug-in must use and leave running. Driven with QTest once the
// dialog's window shows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QTest>
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>
#include <optional>

#include "compose/templates/TemplateStore.h"
#include "figure/FigureSlots.h"
#include "toolkit/ui/ComboBox.h"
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
  EXPECT_EQ(*returned, "0 Model\r\n" + expected.FigureText);
  EXPECT_EQ(torsoShown, expected.TorsoIndex);
  EXPECT_EQ(overlaps, "");
  EXPECT_EQ(QCoreApplication::instance(), host) << "the plug-in must leave the host's QApplication alone";
  ASSERT_EQ(preview.size(), kPreviewArea.size());
  const QRect all(QPoint(0, 0), kPreviewArea.size());
  EXPECT_GT(CountNonBackgroundPixels(preview, all), 3000);
  for (const std::int32_t color : ChromaticLineColors(expected.FigureText))
    EXPECT_GT(CountLitPixels(preview, all, color), 30) << "LDraw colour " << color;
}


// The dialog's frame resized on the desktop to 1200 x 900: the window takes the size, the
// preview grows and shows the figure larger, every other widget keeps its rectangle, and none
// covers another.
TEST_F(PluginQtTest, ResizedTheDialogsPreviewGrowsAndTheOtherControlsStay) {
  TempFolder config;
  const char* suiteConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string before = suiteConfig ? suiteConfig : "";
  SetEnvironment("XDG_CONFIG_HOME", config.Path().string().c_str());
  std::map<std::string, QRect> first, resized;
  QSize previewFirst, previewResized, windowResized;
  std::string overlaps = "(not shown)";
  int figureFirst = 0, figureResized = 0;
  WhenModalOpens("frmMinifig", [&](QWidget& window) {
    auto& dialog = static_cast<QDialog&>(window);
    auto* view = dialog.findChild<QOpenGLWidget*>("GLSceneViewer1");
    if (!view) {
      ADD_FAILURE() << "no preview";
      dialog.close();
      return;
    }
    const auto places = [&] {
      std::map<std::string, QRect> all;
      for (QWidget* widget : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (widget != view && !widget->objectName().isEmpty()) all[widget->objectName().toStdString()] = widget->geometry();
      return all;
    };
    QTest::qWait(200);
    first = places();
    previewFirst = view->size();
    figureFirst = CountNonBackgroundPixels(view->grabFramebuffer(), view->rect());
    dialog.resize(1200, 900);
    QTest::qWait(300);
    windowResized = dialog.size();
    resized = places();
    previewResized = view->size();
    figureResized = CountNonBackgroundPixels(view->grabFramebuffer(), view->rect());
    overlaps = Overlaps(dialog);
    dialog.close();
  });
  returned.reset();
  processText("", "figure.ldr", 0, 0, 0, 0, ReturnText);
  SetEnvironment("XDG_CONFIG_HOME", suiteConfig ? before.c_str() : nullptr);

  EXPECT_EQ(windowResized, QSize(1200, 900));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(resized, first);
  EXPECT_GT(previewResized.width(), previewFirst.width());
  EXPECT_GT(previewResized.height(), previewFirst.height());
  EXPECT_GT(figureResized, 2 * figureFirst);
  EXPECT_EQ(overlaps, "");
  // The size is kept for the next activation.
  EXPECT_TRUE(std::filesystem::exists(config.Path() / "pawnsmith" / "Dialog.ini"));
}

// The template row on the desktop: "Save..." asks for the name in a text dialog, the template
// lands in the user's Templates.ini, and "Load" puts it back into the boxes after a change, so
// that "Create" returns the saved figure.
TEST_F(PluginQtTest, ATemplateSavedAndLoadedAgainGivesTheSavedFigure) {
  TempFolder config;
  // The suite's own settings folder comes back afterwards: no later dialog writes the user's.
  const char* suiteConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string before = suiteConfig ? suiteConfig : "";
  SetEnvironment("XDG_CONFIG_HOME", config.Path().string().c_str());
  const std::filesystem::path user = config.Path() / "pawnsmith" / "Templates.ini";
  std::string saved, asked, message;
  bool shown = false;
  WhenModalOpens("frmMinifig", [&](QWidget& window) {
    auto& dialog = static_cast<QDialog&>(window);
    dialog.activateWindow();
    (void)QTest::qWaitForWindowActive(&dialog, 2000);
    auto* torso = dialog.findChild<QComboBox*>("cboTorso");
    auto* head = dialog.findChild<QLineEdit*>("txtHead");
    auto* templates = dialog.findChild<QComboBox*>("cboTemplate");
    auto* save = dialog.findChild<QPushButton*>("btnTemplateSave");
    auto* load = dialog.findChild<QPushButton*>("btnTemplateLoad");
    if (!torso || !head || !templates || !save || !load) {
      ADD_FAILURE() << "controls missing";
      dialog.close();
      return;
    }
    shown = templates->isVisible() && save->isVisible();
    torso->setFocus();
    QTest::keyClick(torso, Qt::Key_Down);
    head->setFocus();
    QTest::keyClicks(head, "25");
    WhenModalOpens("textDialog", [&](QWidget& box) {
      asked = static_cast<QInputDialog&>(box).labelText().toStdString();
      QLineEdit& line = *box.findChild<QLineEdit*>();
      QTest::keyClicks(&line, "Desk Figure");
      QTest::keyClick(&line, Qt::Key_Return);
    });
    QTest::mouseClick(save, Qt::LeftButton);
    saved = std::filesystem::exists(user) ? ReadTextFile(user) : "";
    // Another torso and angle, then the template back.
    torso->setFocus();
    QTest::keyClick(torso, Qt::Key_Down);
    head->selectAll();
    QTest::keyClicks(head, "40");
    templates->setCurrentIndex(templates->findText("Desk Figure"));
    // No message is expected; one that comes is recorded and closed, so that the test goes on.
    WhenModalOpens("messageBox", [&](QWidget& box) {
      message = static_cast<QMessageBox&>(box).text().toStdString();
      static_cast<QMessageBox&>(box).accept();
    });
    QTest::mouseClick(load, Qt::LeftButton);
    // After the text dialog the window may not be the active one again: a click, not Alt+R.
    if (auto* create = dialog.findChild<QPushButton*>("btnCreate")) QTest::mouseClick(create, Qt::LeftButton);
    if (dialog.isVisible()) {
      ADD_FAILURE() << "Create did not close the dialog";
      dialog.close();
    }
  });
  returned.reset();
  processText("", "figure.ldr", 0, 0, 0, 0, ReturnText);
  SetEnvironment("XDG_CONFIG_HOME", suiteConfig ? before.c_str() : nullptr);

  EXPECT_TRUE(shown);
  EXPECT_EQ(message, "");
  EXPECT_EQ(asked, "Save the figure as the template named:");
  ASSERT_NE(saved.find("[Desk Figure]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Head Angle=25\r\n"), std::string::npos) << saved;
  ASSERT_TRUE(returned);
  const TemplateStore store = TemplateStore::Load(user.string(), "");
  const IniFile catalogue = IniFile::Load(miniPart.string());
  // The empty document becomes the figure alone, without a line before it.
  EXPECT_EQ(*returned, ChoicesText(store.Find("Desk Figure"), &catalogue));
}

// Every caption, colour name and part number of the dialog measured against its widget in the
// widget's own font: labels, buttons and check boxes show their whole text; each colour box's
// field is wide enough for every colour it offers; each part list's closed box has room for
// every entry's file name whole and the start of its description. The desktop suite runs it at
// QT_SCALE_FACTOR 1 and again at 2.
TEST_F(PluginQtTest, NothingInTheDialogIsCutOff) {
  std::vector<std::string> cut;
  int colourBoxes = 0, partLists = 0, captions = 0;
  WhenModalOpens("frmMinifig", [&](QWidget& window) {
    auto& dialog = static_cast<QDialog&>(window);
    QTest::qWait(200);
    const auto report = [&](const QWidget& widget, const QString& text, int wanted, int room) {
      cut.push_back(widget.objectName().toStdString() + ": \"" + text.toStdString() + "\" needs " +
                    std::to_string(wanted) + " px, has " + std::to_string(room));
    };
    for (QWidget* widget : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!widget->isVisible()) continue;
      const QFontMetrics metrics = widget->fontMetrics();
      QStyle& style = *widget->style();
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty()) continue;
        ++captions;
        const QString text = QString(label->text()).remove('&');
        const int wanted = metrics.horizontalAdvance(text), room = label->contentsRect().width();
        if (wanted > room) report(*label, text, wanted, room);
      } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        ++captions;
        const QString text = QString(check->text()).remove('&');
        const int wanted = metrics.horizontalAdvance(text) + style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                           style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
        if (wanted > check->width()) report(*check, text, wanted, check->width());
      } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        ++captions;
        const QString text = QString(button->text()).remove('&');
        const int wanted = metrics.horizontalAdvance(text) + 2 * style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        if (wanted > button->width()) report(*button, text, wanted, button->width());
      } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        if (QLineEdit* edit = box->lineEdit()) {
          if (!box->objectName().endsWith('C')) continue;  // the submodel's name is the user's to type
          ++colourBoxes;
          // A line edit keeps two pixels each side of its text.
          const int room = edit->contentsRect().width() - 4;
          for (int i = 0; i < box->count(); ++i) {
            const int wanted = metrics.horizontalAdvance(box->itemText(i));
            if (wanted > room) report(*box, box->itemText(i), wanted, room);
          }
          continue;
        }
        if (box->findText(QChar(0x2022), Qt::MatchContains) < 0) continue;
        ++partLists;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.iconSize = box->iconSize();
        const QRect field = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
          const QString entry = box->itemText(i);
          const auto at = entry.indexOf(QChar(0x2022));
          if (at < 0) continue;
          // The file name, the gap before it, and at least the description's first word.
          const QString start = entry.left(std::min<qsizetype>(at, 7)) + QChar(0x2026);
          const int picture = box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 4;
          const int wanted = picture + metrics.horizontalAdvance(entry.mid(at + 1)) + ui::ComboBox::kValueGap + metrics.horizontalAdvance(start);
          if (wanted > field.width()) report(*box, entry, wanted, field.width());
        }
      }
    }
    dialog.close();
  });
  returned.reset();
  processText("", "figure.ldr", 0, 0, 0, 0, ReturnText);

  EXPECT_EQ(colourBoxes, FigureSlotCount);
  EXPECT_EQ(partLists, FigureSlotCount - 1);  // all but the headgear accessory's, empty until a headgear carries some
  EXPECT_GT(captions, 20);
  std::string all;
  for (const std::string& one : cut) all += one + "\n";
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace pawnsmith::test
