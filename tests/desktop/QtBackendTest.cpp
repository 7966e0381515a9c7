// The Qt backend with a form of every control kind on a virtual display: the window, the
// controls' pixels, the keyboard rules, the mirroring of the model and the events back to it.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <GL/gl.h>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "toolkit/ui/CheckBox.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/GLView.h"
#include "toolkit/qt/Cp1252.h"
#include "toolkit/qt/FilterComboBox.h"
#include "toolkit/qt/QtApplication.h"
#include "tests/desktop/QtTestSupport.h"
#include "tests/desktop/SampleForm.h"
#include "tests/desktop/XvfbServer.h"
#include "tests/support/TypingOverSelection.h"

namespace pawnsmith::test {
namespace {

using ::testing::ElementsAre;

// Drives a SampleForm through real Qt widgets and compares what the widgets show with what the
// model holds. A test hands ShowAndDrive a lambda, which gets the open QDialog, finds widgets by
// their control's name, sends keys or clicks and copies what it sees into locals. Most checks
// follow once ShowAndDrive has returned, on those copies, on the ModalResult and on the form's
// Events list, where the form's handlers log what reached them. A nested dialog needs its
// WhenModalOpens callback armed before the action that opens it. The QtApplicationLifetime tests
// stay outside the fixture because they need a process without a QApplication.
class QtBackendTest : public ::testing::Test {
protected:
  // The order matters: the display check comes before anything creates a QApplication, which
  // cannot start without a display. TestQApplication then has to run before the QtApplication is
  // built, so that the backend finds an instance and does not make its own. The form comes last
  // because it is constructed on the application.
  void SetUp() override {
    PAWNSMITH_REQUIRE_TEST_DISPLAY();
    TestQApplication();
    application = std::make_unique<qt::QtApplication>();
    form = std::make_unique<SampleForm>(*application);
  }

  // Looks the widget up by object name and by type together, so a control built as another widget
  // class is reported as missing too. It throws because a reference cannot stand for "not found";
  // callers may use the result without a check.
  template <class W = QWidget>
  static W& Widget(QDialog& dialog, const char* name) {
    W* w = dialog.findChild<W*>(name);
    if (!w) throw std::runtime_error(std::string("no widget ") + name);
    return *w;
  }

  // Members are destroyed in reverse order, so the form goes before the application it was built
  // on. Keep the application declared first.
  std::unique_ptr<qt::QtApplication> application;
  std::unique_ptr<SampleForm> form;
};

// Asks the predicate about each pixel in turn. A null or empty image gives 0, so a test that
// expects 0 must first make sure that it has a picture.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& match) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (match(image.pixelColor(x, y))) ++n;
  return n;
}

// SetUp has already called TestQApplication, so the backend must take the running instance. The
// opposite case, a process with none, is covered by CreatesAQApplicationWhenTheHostHasNone.
TEST_F(QtBackendTest, ReusesTheProgramsQApplication) {
  EXPECT_FALSE(application->OwnsQApplication());
}

// A window is fixed in Qt when its minimum and maximum sizes are equal, which is why both are
// compared with the same 792 x 566 as the geometry itself.
TEST_F(QtBackendTest, WindowIsAFixedCentredDialogWithoutTitleBarButtons) {
  QRect geometry;
  Qt::WindowFlags flags;
  QSize minimum, maximum;
  QString title;
  QRect screen;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    geometry = dialog.geometry();
    flags = dialog.windowFlags();
    minimum = dialog.minimumSize();
    maximum = dialog.maximumSize();
    title = dialog.windowTitle();
    screen = dialog.screen()->availableGeometry();
  });
  EXPECT_EQ(title, "Pawnsmith");
  EXPECT_EQ(geometry.size(), QSize(792, 566));
  EXPECT_EQ(minimum, QSize(792, 566));
  EXPECT_EQ(maximum, QSize(792, 566));
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
  // QRect::center gives whole pixels, so rounding alone can set two centres one pixel apart when
  // one span is even and the other odd. Hence the tolerance of 1.
  EXPECT_LE(std::abs(geometry.center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(geometry.center().y() - screen.center().y()), 1);
}

// A child widget's geometry is relative to its parent, so equality with the model's bounds also
// requires that the controls lie directly in the dialog's own coordinates, without a margin or a
// layout moving them.
TEST_F(QtBackendTest, EveryControlSitsAtItsPixels) {
  ShowAndDrive(*form, [&](QDialog& dialog) {
    for (ui::Control* control : form->Controls()) {
      SCOPED_TRACE(control->Name());
      QWidget& w = Widget(dialog, control->Name().c_str());
      const ui::Bounds& b = control->GetBounds();
      EXPECT_EQ(w.geometry(), QRect(b.Left, b.Top, b.Width, b.Height));
      EXPECT_TRUE(w.isVisible());
    }
  });
}

TEST_F(QtBackendTest, AcceleratorsPressTheirButtons) {
  struct Case {
    Qt::Key key;
    ui::ModalResult result;
    const char* event;
  };
  // Alt+R comes from the caption "C&reate" and must end the form with OK after its handler has
  // logged "create". Alt+C must end it with Cancel and log nothing, which the empty event string
  // stands for.
  for (const Case& c : {Case{Qt::Key_R, ui::ModalResult::OK, "create"}, Case{Qt::Key_C, ui::ModalResult::Cancel, ""}}) {
    SCOPED_TRACE(c.event);
    // A new form for each case, so that the second starts with an empty Events list and no result
    // from the first.
    form = std::make_unique<SampleForm>(*application);
    const ui::ModalResult result = ShowAndDrive(*form, [&](QDialog& dialog) {
      QTest::keyClick(&dialog, c.key, Qt::AltModifier);
      QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 2000);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(form->Events.empty() ? "" : form->Events.back(), std::string(c.event));
  }
}

// A plain QDialog rejects on Escape and lets Enter press a default button. Neither may happen
// here: Enter and Escape in the angle box, and Escape sent to the dialog itself, leave the window
// open. Enter works on a button only once that button has the focus.
TEST_F(QtBackendTest, EscapeAndEnterPressNoButtonThatHasNoFocus) {
  bool openAfterKeys = false;
  const ui::ModalResult result = ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& angle = Widget<QLineEdit>(dialog, "txtAngle");
    angle.setFocus();
    QTest::keyClick(&angle, Qt::Key_Return);
    QTest::keyClick(&angle, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Gives a close that was merely queued the time to happen. Without the wait the dialog could
    // still look open although a key had dismissed it.
    ProcessEventsFor(100);
    openAfterKeys = dialog.isVisible();
    auto& cancel = Widget<QPushButton>(dialog, "btnCancel");
    cancel.setFocus();
    QTest::keyClick(&cancel, Qt::Key_Return);
  });
  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(result, ui::ModalResult::Cancel);
  EXPECT_TRUE(form->Events.empty());
}

// Reads the entries from the widget, so it checks the order and the code page conversion in one
// go. The selected entry is apple, at index 1, and later tests that press Down in this list start
// from there.
TEST_F(QtBackendTest, ListsShowTheModelsEntriesInTheModelsOrder) {
  QStringList parts;
  QString partText, colorText, labelText, createText;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& combo = Widget<QComboBox>(dialog, "cboParts");
    for (int i = 0; i < combo.count(); ++i) parts << combo.itemText(i);
    partText = combo.currentText();
    colorText = Widget<QComboBox>(dialog, "cboColor").currentText();
    labelText = Widget<QLabel>(dialog, "lblParts").text();
    createText = Widget<QPushButton>(dialog, "btnCreate").text();
  });
  // Sorted without regard to case, "None" kept on top, the separator 0x95 shown as a bullet.
  EXPECT_EQ(parts, (QStringList{"None", u"apple\u2022a"_qs, u"Mango\u2022m"_qs, u"Zebra\u2022z"_qs}));
  EXPECT_EQ(partText, u"apple\u2022a"_qs);
  EXPECT_EQ(colorText, "Choose Color");
  EXPECT_EQ(labelText, "Parts && &Tools");  // a label marks no accelerator
  EXPECT_EQ(createText, "C&reate");
}

// The model must hear of each choice by the user, even of the entry already chosen: Down moves
// from 1 to 2 and logs "cboParts 2", and Enter on that same entry in the drop-down logs it again.
// SetItemIndex(3) moves the widget and adds no third event.
TEST_F(QtBackendTest, EveryChoiceInAFixedListRaisesOneChange) {
  int shownAfterCodeChange = -1;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& combo = Widget<QComboBox>(dialog, "cboParts");
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);  // apple -> Mango
    // The same entry again, from the drop-down.
    combo.showPopup();
    // The popup may open and close with a delay, so both changes are polled for up to two seconds.
    // Keys sent to the view before it shows would not test the open list.
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!combo.view()->isVisible(), 2000);
    // A choice made in code is shown and raises nothing.
    form->cboParts.SetItemIndex(3);
    shownAfterCodeChange = combo.currentIndex();
  });
  EXPECT_THAT(form->Events, ElementsAre("cboParts 2", "cboParts 2"));
  EXPECT_EQ(shownAfterCodeChange, 3);
  EXPECT_EQ(form->cboParts.ItemIndex(), 3);
}

// The rows the open list shows, by their entry index.
std::vector<int> ShownRows(QComboBox& combo) {
  // Filtering hides rows in the view and leaves the model whole, so the numbers returned are still
  // indices into the full list. The result is empty when all rows are hidden, and also when the
  // view is no QListView.
  std::vector<int> rows;
  auto* list = qobject_cast<QListView*>(combo.view());
  for (int row = 0; row < combo.count(); ++row)
    if (list && !list->isRowHidden(row)) rows.push_back(row);
  return rows;
}

// Four entries are in play: None, apple, Mango and Zebra, at 0 to 3. Six looks are taken: after
// "m", after "mAN", after erasing, after "z", then after "a" and after "qq" in lists opened anew.
// A pick from a narrowed list must report the index in the whole list, so Zebra is 3 although it
// is the single row shown.
TEST_F(QtBackendTest, TypingNarrowsAPartListAndAPickIsAnOrdinaryChoice) {
  struct Seen {
    std::vector<int> rows;
    QString field;
    bool allInSight = true;  // every row shown lies inside the open list, none scrolled away
  };
  std::vector<Seen> seen;
  std::vector<int> afterClose;
  bool closedByEnter = false;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& combo = Widget<QComboBox>(dialog, "cboParts");
    // Records one snapshot of the open list. A missing filter field becomes the text "(no field)",
    // so the comparison at the end fails with a readable value and the lambda does not follow a
    // null pointer.
    const auto look = [&] {
      auto* field = dialog.window()->findChild<QLineEdit*>("cboPartsFilter");
      Seen now{ShownRows(combo), field ? field->text() : QString("(no field)")};
      // visualRect answers in the viewport's coordinates, the same as viewport()->rect(), so the
      // two can be compared directly. A row left scrolled out of view after filtering would fall
      // outside this rectangle.
      const QRect inSight = combo.view()->viewport()->rect();
      for (const int row : now.rows)
        now.allInSight = now.allInSight && inSight.contains(combo.view()->visualRect(combo.model()->index(row, 0)));
      seen.push_back(now);
    };
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_M);  // on the closed box: opens the list, starts the filter
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    look();
    QTest::keyClicks(combo.view(), "AN");
    look();
    // Three presses for the three letters of "mAN": the key that opened the closed box counts as
    // the filter's first letter.
    for (int i = 0; i < 3; ++i) QTest::keyClick(combo.view(), Qt::Key_Backspace);
    look();
    QTest::keyClicks(combo.view(), "z");
    look();
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!combo.view()->isVisible(), 2000);
    closedByEnter = true;
    // Closing has to unhide all rows and drop the filter. If "z" survived, the "a" typed after
    // reopening would make "za", which matches nothing, and the fifth look would not find rows 1,
    // 2 and 3.
    afterClose = ShownRows(combo);
    // Escape closes a narrowed list without a choice.
    combo.showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    QTest::keyClicks(combo.view(), "a");
    look();
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!combo.view()->isVisible(), 2000);
    // Enter in a list that nothing matches picks nothing.
    combo.showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    QTest::keyClicks(combo.view(), "qq");
    look();
    QTest::keyClick(combo.view(), Qt::Key_Return);
    // Closes the list whatever Enter did with it, since no row was there to pick. The single event
    // expected below shows that this Enter chose nothing.
    combo.hidePopup();
  });
  ASSERT_EQ(seen.size(), 6u);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i].allInSight) << "look " << i;
  EXPECT_TRUE(seen[5].rows.empty());
  EXPECT_EQ(seen[0].rows, std::vector<int>{2});  // "m": Mango (and its file name m)
  EXPECT_EQ(seen[0].field, "m");
  EXPECT_EQ(seen[1].rows, std::vector<int>{2});  // "mAN": any case
  EXPECT_EQ(seen[1].field, "mAN");
  EXPECT_EQ(seen[2].rows, (std::vector<int>{0, 1, 2, 3}));  // erased
  EXPECT_EQ(seen[2].field, "");
  EXPECT_EQ(seen[3].rows, std::vector<int>{3});
  EXPECT_EQ(seen[4].rows, (std::vector<int>{1, 2, 3}));  // "a": apple, Mango, Zebra
  EXPECT_TRUE(closedByEnter);
  EXPECT_EQ(afterClose, (std::vector<int>{0, 1, 2, 3}));
  // Enter picked Zebra, entry 3 of the whole list; Escape picked nothing.
  EXPECT_THAT(form->Events, ElementsAre("cboParts 3"));
  EXPECT_EQ(form->cboParts.ItemIndex(), 3);
  EXPECT_EQ(form->cboParts.FilterText(), "");
}

// A long part list opens with up to kShownListRows rows and a scroll bar; Home, End, Page Up and
// Page Down move through it, also narrowed by a filter, and the arrows go on from where they
// left the current row.
// A closed part list narrower than its entry: the file name shows whole at the right, the
// description before it from its start, cut short with an ellipsis; both are drawn there.
TEST_F(QtBackendTest, AClosedListWithAValueColumnShowsTheNameFromItsStartAndTheValueWhole) {
  // The literal is split after \x95 on purpose: a hex escape takes all hex digits that follow, so
  // "\x953626" would be read as one oversized character. The 0x95 byte divides the description
  // from the file name.
  const std::string entry = std::string("Minifig Head with Very Long Description of a Painted Face Pattern\x95") + "3626BPX999.DAT";
  form->cboParts.SetValueColumn(true);
  form->cboParts.SetBounds(8, 16, 200, 21);
  form->cboParts.AddItem(entry);
  // AddItem sorts the entry in, so its place must be asked for: "Minifig" lands after Mango and
  // before Zebra, not at the end.
  form->cboParts.SetItemIndex(form->cboParts.IndexOf(entry));
  std::optional<qt::FilterComboBox::ClosedText> shown;
  QImage picture;
  int valueAdvance = 0;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    // If the widget is not a FilterComboBox, the lambda leaves at once and shown stays empty,
    // which ASSERT_TRUE(shown) then reports.
    auto* combo = dynamic_cast<qt::FilterComboBox*>(&Widget<QComboBox>(dialog, "cboParts"));
    if (!combo) return;
    shown = combo->LayOutClosedText();
    valueAdvance = combo->fontMetrics().horizontalAdvance(QStringLiteral("3626BPX999.DAT"));
    picture = combo->grab().toImage();
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Value, QStringLiteral("3626BPX999.DAT"));
  // A rectangle at least as wide as the text's advance means that the value is not cut. The
  // description has to pay for the lack of room: its text ends in an ellipsis, and its rectangle
  // must stop before the value's begins.
  EXPECT_GE(shown->ValueAt.width(), valueAdvance);
  EXPECT_TRUE(shown->Field.contains(shown->ValueAt)) << "the value lies within the box's field";
  EXPECT_TRUE(shown->Name.startsWith(QStringLiteral("Minifig"))) << shown->Name.toStdString();
  EXPECT_TRUE(shown->Name.endsWith(QChar(0x2026))) << shown->Name.toStdString();
  EXPECT_LT(shown->NameAt.right(), shown->ValueAt.left());
  // Text pixels (darker than the box's face) in both columns.
  const auto inked = [&](const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (picture.valid(x, y) && qGray(picture.pixel(x, y)) < 96) ++dark;
    return dark;
  };
  EXPECT_GT(inked(shown->ValueAt), 20);
  EXPECT_GT(inked(shown->NameAt), 20);
  // Without the column the box is as any other: no layout of its own.
  form->cboParts.SetValueColumn(false);
  // The same form is shown a second time. shown still holds the first layout, so if the cast
  // failed here the old value would remain and the last expectation would fail.
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto* combo = dynamic_cast<qt::FilterComboBox*>(&Widget<QComboBox>(dialog, "cboParts"));
    if (combo) shown = combo->LayOutClosedText();
  });
  EXPECT_FALSE(shown);
}

// With 120 parts added, the list holds 124 entries: None, apple, Mango, the parts in numeric
// order, then Zebra. The row that is current after each key is noted as text, first in the whole
// list and then in the filtered one, and compared with where the sorted order puts it.
TEST_F(QtBackendTest, ALongListShowsItsRowsWithAScrollBarAndTheKeysMoveThroughIt) {
  constexpr int kEntries = 120;
  for (int i = 0; i < kEntries; ++i) form->cboParts.AddItem("Part " + std::to_string(1000 + i) + "\x95" "p" + std::to_string(i));
  int rowsInSight = 0, rowHeight = 0;
  bool scrollBar = false;
  // The text of the current row after each key.
  std::vector<std::string> current;
  std::vector<std::string> filtered;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& combo = Widget<QComboBox>(dialog, "cboParts");
    // The view's text is turned back into the model's code page, so it can be compared with
    // strings that contain the 0x95 separator.
    const auto now = [&] { return qt::ToCp1252(combo.view()->currentIndex().data().toString()); };
    combo.setFocus();
    combo.showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    auto* view = combo.view();
    rowHeight = view->visualRect(combo.model()->index(0, 0)).height();
    // Whole-number division drops a row that is partly in sight, and the lower bound below allows
    // for one row less. The guard avoids dividing by zero when the row has no height; ASSERT_GT
    // reports that case afterwards.
    if (rowHeight > 0) rowsInSight = view->viewport()->height() / rowHeight;
    scrollBar = view->verticalScrollBar()->isVisible();
    // Nine keys, nine notes. Down after Home, Page Up and Page Down is the interesting part: it
    // must continue from the row the previous key reached.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down,
                              Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down}) {
      QTest::keyClick(view, key);
      current.push_back(now());
    }
    // "11": Part 1011, 1100..1119 and the Zebra-less rest are left; the keys take only those.
    QTest::keyClicks(view, "11");
    // The filter leaves 21 rows: 1011 and 1100 to 1119. Home must land on 1011, End on 1119, and
    // Down from 1011 must jump over the hidden rows straight to 1100.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Down}) {
      QTest::keyClick(view, key);
      filtered.push_back(now());
    }
    combo.hidePopup();
  });
  ASSERT_GT(rowHeight, 0);
  EXPECT_TRUE(scrollBar);
  EXPECT_LE(rowsInSight, ui::ComboBox::kShownListRows);
  EXPECT_GE(rowsInSight, ui::ComboBox::kShownListRows - 1);  // the filter field takes no row's room
  ASSERT_EQ(current.size(), 9u);
  // Rebuilds an entry exactly as the loop above added it: part(11) is "Part 1011", the separator
  // and "p11".
  const auto part = [](int n) { return "Part " + std::to_string(1000 + n) + "\x95" "p" + std::to_string(n); };
  // The list's order: None, the three fruits' neighbours sorted among the parts.
  EXPECT_EQ(current[0], "None");
  EXPECT_NE(current[1], "None") << "Down after Home goes on from the first row";
  EXPECT_EQ(current[2], "Zebra\x95z");  // the last entry, sorted
  EXPECT_EQ(current[3], part(kEntries - 1));
  EXPECT_NE(current[4], current[3]) << "Page Up moved";
  EXPECT_NE(current[5], "None") << "Down after Page Up goes on from where it moved";
  EXPECT_EQ(current[6], "None");
  EXPECT_NE(current[7], "None");
  EXPECT_NE(current[8], current[7]);
  ASSERT_EQ(filtered.size(), 5u);
  EXPECT_EQ(filtered[0], part(11));
  EXPECT_EQ(filtered[1], part(119));
  EXPECT_NE(filtered[2], filtered[1]);
  EXPECT_EQ(filtered[3], part(11));
  EXPECT_EQ(filtered[4], part(100));
}

// Two entries pull in opposite directions: a long description that must fit whole, and 600 W's
// that would make the list far wider than a screen. The width has to exceed the first one's text
// and still stop at the available screen.
TEST_F(QtBackendTest, AnOpenListIsWideEnoughForItsLongestEntryWithinTheScreen) {
  const std::string longest = "Minifig Helmet Visor Space with Antenna and Dark Bluish Grey Trim Pattern";
  form->cboParts.AddItem(longest + "\x95" "2447p01");
  form->cboParts.AddItem(std::string(600, 'W') + "\x95" "w");
  int listWidth = 0, needed = 0, screenWidth = 0, boxWidth = 0;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& combo = Widget<QComboBox>(dialog, "cboParts");
    combo.showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    listWidth = combo.view()->width();
    // Measured in the list's own font and on the converted text, because the 0x95 byte is drawn as
    // a bullet.
    needed = QFontMetrics(combo.view()->font()).horizontalAdvance(qt::FromCp1252(longest + "\x95" "2447p01"));
    screenWidth = combo.screen()->availableGeometry().width();
    boxWidth = combo.width();
    combo.hidePopup();
  });
  EXPECT_GT(listWidth, needed);  // the long description shows whole
  EXPECT_GE(listWidth, boxWidth);
  EXPECT_LE(listWidth, screenWidth);  // the 600 W's do not push it off the screen
}

// Typed text reaches the model key by key: the first event is "cboColor -1 a" and the last
// "cboColor -1 4". The index stays -1 because typing selects no entry, even when the text is a
// valid number. The red is checked twice, in the palette and in the pixels, since a palette colour
// alone does not prove that it is painted.
TEST_F(QtBackendTest, TypedColourTextTurnsRedWhenItIsNoNumber) {
  QColor afterLetters, afterNumber;
  int redPixels = 0;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& combo = Widget<QComboBox>(dialog, "cboColor");
    QLineEdit* edit = combo.lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    afterLetters = edit->palette().color(QPalette::Active, QPalette::Text);
    // Antialiased letters blend into the background, so the predicate accepts a range of strong
    // reds and not the exact colour.
    redPixels = CountPixels(combo.grab().toImage(), [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; });
    edit->selectAll();
    QTest::keyClicks(edit, "4");
    afterNumber = edit->palette().color(QPalette::Active, QPalette::Text);
  });
  EXPECT_EQ(afterLetters, QColor(255, 0, 0));
  EXPECT_GT(redPixels, 10) << "the red text is not on screen";
  EXPECT_NE(afterNumber, QColor(255, 0, 0));
  EXPECT_EQ(form->cboColor.Text(), "4");
  EXPECT_EQ(form->cboColor.ItemIndex(), -1);
  EXPECT_EQ(form->Events.back(), "cboColor -1 4");
  EXPECT_EQ(form->Events.front(), "cboColor -1 a");
}

// Typing "x" first puts the box into its red state with index -1. The pick must then undo all of
// it: the text, the index and the font colour in the model.
TEST_F(QtBackendTest, ChoosingAColourEntryReplacesTypedText) {
  QString shown;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& combo = Widget<QComboBox>(dialog, "cboColor");
    combo.lineEdit()->setFocus();
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "x");
    combo.showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    // Marks the row in the view without choosing it; the Enter that follows makes the choice, as
    // it would for a user.
    combo.view()->setCurrentIndex(combo.model()->index(2, 0));
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!combo.view()->isVisible(), 2000);
    shown = combo.currentText();
  });
  EXPECT_EQ(shown, "Red");
  EXPECT_EQ(form->cboColor.ItemIndex(), 2);
  EXPECT_EQ(form->cboColor.GetFont().Color, ui::kWindowTextColor);
}

// Each key is judged by the text it would produce, and a refused key leaves the text as it was.
// For "360.1" the box accepts 3, 36, 360 and "360.", whose value is still 360, then refuses the 1
// because 360.1 is above the limit. For "361" it stops at 36.
TEST_F(QtBackendTest, AngleBoxesTakeOnlyTheKeysTheFilterAllows) {
  struct Case {
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {"12a.3456789", "12.34567"},  // letters refused, at most five decimals
      {"361", "36"},                // never above 360
      {"-5", "5"},                  // no sign
      {"1,5", "15"},                // "." is the only separator, whatever the locale
      {"360.1", "360."},
      {".5", "5"},                  // a lone "." is no number yet
  };
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& edit = Widget<QLineEdit>(dialog, "txtAngle");
    edit.setFocus();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.keys);
      edit.selectAll();
      QTest::keyClick(&edit, Qt::Key_Delete);
      QTest::keyClicks(&edit, c.keys);
      EXPECT_EQ(edit.text(), c.text);
      EXPECT_EQ(form->txtAngle.Text(), c.text);
    }
    // Editing inside the text: the caret's place counts.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, "35");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, '9');  // 935 > 360
    EXPECT_EQ(edit.text(), "35");
    // The refused 9 must not have moved the caret. With the caret still at the start, 1 gives
    // "135"; one place further on it would give "315", which is also in range and would be
    // accepted.
    QTest::keyClick(&edit, '1');
    EXPECT_EQ(edit.text(), "135");
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "13");
    EXPECT_EQ(form->txtAngle.Text(), "13");
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  });
}

// A paste is taken or refused as a whole: "abc" after "12" leaves "12", while "45.5" over the
// selected text replaces it and reaches the model too.
TEST_F(QtBackendTest, PastedTextIsJudgedLikeKeystrokes) {
  QString afterBadPaste, afterGoodPaste;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& edit = Widget<QLineEdit>(dialog, "txtAngle");
    edit.setFocus();
    QTest::keyClicks(&edit, "12");
    QApplication::clipboard()->setText("abc");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    afterBadPaste = edit.text();
    QApplication::clipboard()->setText("45.5");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    afterGoodPaste = edit.text();
  });
  EXPECT_EQ(afterBadPaste, "12");
  EXPECT_EQ(afterGoodPaste, "45.5");
  EXPECT_EQ(form->txtAngle.Text(), "45.5");
}

// Where a line edit's selection starts (its anchor) and where its caret is.
std::pair<int, int> AnchorAndCaret(const QLineEdit& edit) {
  // QLineEdit reports a selection's start as its lower end, whichever way it was made. The anchor
  // is therefore the end where the caret is not: for a selection from 4 back to 1 the caret equals
  // the start, so the result is {4, 1}. Without a selection both are the caret.
  const int caret = edit.cursorPosition();
  if (!edit.hasSelectedText()) return {caret, caret};
  return {caret == edit.selectionStart() ? edit.selectionEnd() : edit.selectionStart(), caret};
}

TEST_F(QtBackendTest, TypingOrPastingOverASelectionReplacesIt) {
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& edit = Widget<QLineEdit>(dialog, "txtAngle");
    edit.setFocus();
    for (const TypingOverSelectionCase& c : kTypingOverSelectionCases) {
      SCOPED_TRACE(c.Name);
      form->txtAngle.SetText(c.Before);
      // The length is negative for a selection made from right to left, which puts the caret at
      // its left end. The ASSERT after it confirms the starting position before any key is sent.
      edit.setSelection(c.Anchor, c.Caret - c.Anchor);
      ASSERT_EQ(AnchorAndCaret(edit), std::make_pair(c.Anchor, c.Caret));
      // Cases without a paste carry a null pointer here. Where there is one, it comes before the
      // typed keys, so those keys act on the caret the paste left behind.
      if (c.Pasted) {
        QApplication::clipboard()->setText(c.Pasted);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
      }
      QTest::keyClicks(&edit, c.Typed);
      EXPECT_EQ(edit.text(), c.After);
      EXPECT_EQ(form->txtAngle.Text(), c.After);
      EXPECT_EQ(AnchorAndCaret(edit), std::make_pair(c.AnchorAfter, c.CaretAfter));
    }
  });
}

// The colour box's edit takes keys itself; the model's echo of the typed text must not bring a
// selection back or move the caret, whether an entry was chosen before or text typed.
TEST_F(QtBackendTest, TypingOverASelectionInTheColourBoxReplacesIt) {
  ShowAndDrive(*form, [&](QDialog& dialog) {
    QLineEdit& edit = *Widget<QComboBox>(dialog, "cboColor").lineEdit();
    edit.setFocus();
    for (const ListTypingOverSelectionCase& c : kListTypingOverSelectionCases) {
      SCOPED_TRACE(c.Name);
      // Text that came from an entry and text that was typed start from different model states: an
      // entry has an index, typed text has -1. The replacement must work from both.
      if (c.Entry) {
        form->cboColor.SetItemIndex(form->cboColor.IndexOf(c.Entry));
      } else {
        edit.selectAll();
        QTest::keyClicks(&edit, c.Before);
      }
      edit.setSelection(c.Anchor, c.Caret - c.Anchor);
      QTest::keyClicks(&edit, c.Typed);
      EXPECT_EQ(edit.text(), c.After);
      EXPECT_EQ(form->cboColor.Text(), c.After);
      EXPECT_EQ(AnchorAndCaret(edit), std::make_pair(c.CaretAfter, c.CaretAfter));
    }
  });
}

TEST_F(QtBackendTest, ArrowPairsPointTheirWayAndStepByClicks) {
  std::map<std::string, std::pair<Qt::ArrowType, Qt::ArrowType>> arrows;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    for (const char* name : {"udAngle", "udArm"}) {
      QWidget& pair = Widget(dialog, name);
      // Searched within the pair, not the dialog, because both arrow pairs name their children
      // "up" and "down".
      auto* up = pair.findChild<QToolButton*>("up");
      auto* down = pair.findChild<QToolButton*>("down");
      ASSERT_TRUE(up && down);
      // Stored as down first, then up, so the expected pairs read in the order the buttons stand:
      // Left and Right for udAngle. If the driver ended early, the lookup below would insert a
      // pair of NoArrow and fail the comparison.
      arrows[name] = {down->arrowType(), up->arrowType()};
      QTest::mouseClick(up, Qt::LeftButton);
      QTest::mouseClick(down, Qt::LeftButton);
      // Left of right, or above below.
      if (std::string(name) == "udAngle")
        EXPECT_LT(down->geometry().right(), up->geometry().left());
      else
        EXPECT_LT(up->geometry().bottom(), down->geometry().top());
    }
  });
  EXPECT_EQ(arrows["udAngle"], std::make_pair(Qt::LeftArrow, Qt::RightArrow));
  EXPECT_EQ(arrows["udArm"], std::make_pair(Qt::DownArrow, Qt::UpArrow));
  EXPECT_THAT(form->Events, ElementsAre("udAngle up", "udAngle down", "udArm up", "udArm down"));
}

// Changes the model while the dialog is open and reads the widgets straight afterwards, so the
// mirroring must be immediate. Refilling the list leaves nothing selected: count 1, index -1.
TEST_F(QtBackendTest, ModelChangesReachTheWidgetsWithoutRaisingEvents) {
  ShowAndDrive(*form, [&](QDialog& dialog) {
    form->cboParts.SetEnabled(false);
    form->udAngle.SetVisible(false);
    form->lblParts.SetCaption("Torso");
    form->txtAngle.SetValue(11.123);
    form->cboColor.SetText("7");
    form->cboParts.ClearItems();
    form->cboParts.AddItem("Only\x95o");
    form->btnCreate.SetBounds(10, 500, 120, 30);
    EXPECT_FALSE(Widget(dialog, "cboParts").isEnabled());
    EXPECT_FALSE(Widget(dialog, "udAngle").isVisible());
    EXPECT_EQ(Widget<QLabel>(dialog, "lblParts").text(), "Torso");
    EXPECT_EQ(Widget<QLineEdit>(dialog, "txtAngle").text(), "11.123");
    EXPECT_EQ(Widget<QComboBox>(dialog, "cboColor").currentText(), "7");
    EXPECT_EQ(Widget<QComboBox>(dialog, "cboParts").count(), 1);
    EXPECT_EQ(Widget<QComboBox>(dialog, "cboParts").currentIndex(), -1);
    EXPECT_EQ(Widget(dialog, "btnCreate").geometry(), QRect(10, 500, 120, 30));
  });
  // Only the angle box raises a change for text set in code, as the model says.
  EXPECT_THAT(form->Events, ElementsAre("txtAngle 11.123"));
}

TEST_F(QtBackendTest, ACheckBoxShowsTheModelsStateAndEveryClickFlipsTheModel) {
  ui::Form locks("frmLocks", *application);
  locks.SetClientSize(200, 60);
  ui::CheckBox& torso = locks.Add<ui::CheckBox>("chkTorso");
  torso.SetCaption("T&or");
  torso.SetBounds(8, 8, 44, 17);
  ui::CheckBox& head = locks.Add<ui::CheckBox>("chkHead");
  head.SetBounds(60, 8, 44, 17);
  head.SetEnabled(false);
  std::vector<std::string> clicks;
  // Reads the state inside the handler, so the log also shows the order: the model has already
  // flipped when OnClick runs, which makes the first click "on".
  torso.OnClick = [&](ui::Control&) { clicks.push_back(torso.Checked() ? "on" : "off"); };
  ShowAndDrive(locks, [&](QDialog& dialog) {
    auto& torsoBox = Widget<QCheckBox>(dialog, "chkTorso");
    auto& headBox = Widget<QCheckBox>(dialog, "chkHead");
    EXPECT_EQ(torsoBox.text(), "T&or");
    EXPECT_EQ(torsoBox.geometry(), QRect(8, 8, 44, 17));
    QTest::mouseClick(&torsoBox, Qt::LeftButton);
    EXPECT_TRUE(torso.Checked());
    EXPECT_TRUE(torsoBox.isChecked());
    QTest::mouseClick(&torsoBox, Qt::LeftButton);
    EXPECT_FALSE(torsoBox.isChecked());
    // Ticked in code: the widget follows, and no click is raised.
    torso.SetChecked(true);
    EXPECT_TRUE(torsoBox.isChecked());
    // A disabled box takes no click, in the widget or the model.
    QTest::mouseClick(&headBox, Qt::LeftButton);
    EXPECT_FALSE(head.Checked());
    EXPECT_FALSE(headBox.isChecked());
  });
  EXPECT_THAT(clicks, ElementsAre("on", "off"));
}

TEST_F(QtBackendTest, ViewerDrawsTheSceneOnItsBackground) {
  QImage first, second;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    auto& view = Widget<QOpenGLWidget>(dialog, "GLSceneViewer1");
    first = view.grabFramebuffer();
    // Model colours keep red in the low byte and blue in the third, so 0x00FF0000 is blue.
    // grabFramebuffer renders before it reads, so the new background shows up in the next grab
    // without waiting for a repaint.
    form->viewer.SetBackgroundColor(0x00FF0000);  // blue
    second = view.grabFramebuffer();
  });
  ASSERT_EQ(first.size(), QSize(177, 249));
  EXPECT_EQ(first.pixelColor(2, 2), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(second.pixelColor(2, 2), QColor(0, 0, 0xFF));
  // The red square at the camera's target, lit from the camera: in the middle of the view.
  const QColor middle = first.pixelColor(88, 124);
  EXPECT_GT(middle.red(), 150);
  EXPECT_LT(middle.green(), 40);
  EXPECT_LT(middle.blue(), 40);
}

// A plain OpenGL view, without a scene: the backend asks it for frames of its size in device
// pixels with its context current, and shows what the view drew.
TEST_F(QtBackendTest, APlainOpenGLViewDrawsEachFrameItIsAskedForAndTheWidgetShowsIt) {
  constexpr int kWidth = 64, kHeight = 48;
  ui::Form plain("frmPlain", *application);
  plain.SetClientSize(200, 150);
  auto& view = plain.Add<ui::GLView>("GLView1");
  view.SetBounds(10, 10, kWidth, kHeight);
  std::vector<ui::GLFrame> frames;
  // Clearing directly in the handler relies on the backend having made the view's context current.
  // Green is nowhere else in this form, so a green pixel must come from here.
  view.OnDrawFrame = [&](ui::GLView&, const ui::GLFrame& frame) {
    frames.push_back(frame);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  QImage shown;
  qreal ratio = 1;
  ShowAndDrive(plain, [&](QDialog& dialog) {
    auto& widget = Widget<QOpenGLWidget>(dialog, "GLView1");
    ratio = widget.devicePixelRatioF();
    shown = widget.grabFramebuffer();
  });
  ASSERT_FALSE(frames.empty());
  // The view is told its size in device pixels while its bounds are in logical ones: at a ratio of
  // 2, bounds of 64 x 48 must give a frame of 128 x 96.
  const ui::GLFrame expected{static_cast<int>(std::lround(kWidth * ratio)), static_cast<int>(std::lround(kHeight * ratio)), 1};
  // The view may be drawn more than once while the dialog is up, so the last frame is compared and
  // their number is left open.
  EXPECT_EQ(frames.back(), expected);
  EXPECT_EQ(shown.pixelColor(kWidth / 2, kHeight / 2), QColor(0, 255, 0));
}

// The warning that replaces the editing controls is a label brought over them: it must hide
// them, not mix its text with theirs.
TEST_F(QtBackendTest, ALabelBroughtOverControlsHidesThem) {
  QImage covered;
  QColor window;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    const ui::Bounds b = form->cboParts.GetBounds();
    // An empty caption keeps the label from painting text of its own. Any pixel that differs from
    // the window colour must then come from the list underneath.
    form->lblParts.SetCaption("");
    form->lblParts.SetBounds(b.Left, b.Top, b.Width, b.Height);
    form->BringToFront(form->lblParts);
    // Lets the move and the new stacking order take effect before the picture is taken.
    QApplication::processEvents();
    covered = dialog.grab(QRect(b.Left, b.Top, b.Width, b.Height)).toImage();
    window = dialog.palette().color(QPalette::Window);
  });
  // CountPixels returns 0 for a null image, which would make the next check pass without having
  // looked at anything.
  ASSERT_FALSE(covered.isNull());
  EXPECT_EQ(CountPixels(covered, [&](QColor c) { return c.rgb() != window.rgb(); }), 0)
      << "the list's frame or arrow shows through the label";
}

TEST_F(QtBackendTest, ViewerReportsPressesMovesAndDoubleClicks) {
  ShowAndDrive(*form, [&](QDialog& dialog) {
    QWidget& view = Widget(dialog, "GLSceneViewer1");
    // Builds the event by hand and delivers it straight to the view, so the held buttons and
    // modifiers are exactly those the test names and the real pointer plays no part.
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      QMouseEvent event(type, p, view.mapToGlobal(p), button, held, modifiers);
      QApplication::sendEvent(&view, &event);
    };
    send(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {15, 20}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, {16, 22}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {16, 22}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::NoButton);
    // The colour chooser opens preset with the background; the user picks green.
    WhenModalOpens("colorDialog", [](QWidget& chooser) {
      auto& colors = static_cast<QColorDialog&>(chooser);
      EXPECT_EQ(colors.currentColor(), QColor(0x99, 0x66, 0x33));
      colors.setCurrentColor(QColor(0x10, 0x80, 0x20));
      colors.accept();
    });
    send(QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton, Qt::LeftButton);
  });
  // In the log, L means the left button is held and C the Control key. A move without a button is
  // logged with nothing after the position, and releases leave no entry. The double click gives
  // two entries, "double" and then "down".
  EXPECT_THAT(form->Events, ElementsAre("down 10,20 L", "move 15,20 L", "move 16,22 LC", "move 30,40 ",
                                        "down 5,6 L", "double 5,6 L", "down 5,6 L"));
  // The picked colour has red 0x10, green 0x80 and blue 0x20. With red in the low byte that
  // becomes 0x00208010.
  EXPECT_EQ(form->viewer.BackgroundColor(), 0x00208010u);
}

// Qt does not support exceptions that leave an event handler, so an error thrown by a form's
// handler has to be caught by the backend and turned into a message box. openAfterwards is read
// after the click has returned, when the box is already gone.
TEST_F(QtBackendTest, AnErrorInAHandlerIsShownAndTheFormStaysOpen) {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool openAfterwards = false;
  ShowAndDrive(*form, [&](QDialog& dialog) {
    WhenModalOpens("messageBox", [&](QWidget& window) {
      auto& box = static_cast<QMessageBox&>(window);
      text = box.text();
      title = box.windowTitle();
      icon = box.icon();
      box.accept();
    });
    QTest::mouseClick(&Widget<QPushButton>(dialog, "btnFail"), Qt::LeftButton);
    openAfterwards = dialog.isVisible();
  });
  EXPECT_EQ(text, u"The part file \u201C3626bp01.dat\u201D is broken"_qs);
  EXPECT_EQ(title, "Pawnsmith");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_TRUE(openAfterwards);
}

TEST_F(QtBackendTest, AQuestionHasYesAndNoAndAnswersWithTheButtonPressed) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    QMessageBox::StandardButtons buttons;
    // Armed before the question is asked, because AskYesNo returns only when a button has been
    // pressed.
    WhenModalOpens("messageBox", [&](QWidget& window) {
      auto& box = static_cast<QMessageBox&>(window);
      buttons = box.standardButtons();
      QTest::mouseClick(box.button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_EQ(application->AskYesNo("Write one now?"), yes);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
  }
}

// The line comes back in the program's code page; Cancel and the close box give nothing.
TEST_F(QtBackendTest, ATextQuestionShowsItsPresetAndAnswersWithTheTypedLineOnOk) {
  struct Answer {
    const char* Name;
    bool Ok;
    std::optional<std::string> Expected;
  };
  // Both cases type the same line over the preset. OK must return it, with ä as the single byte
  // 0xE4; Escape must drop it and return nullopt, which a caller can tell apart from an empty
  // answer.
  for (const Answer& a : {Answer{"OK", true, "R\xE4uber 2"}, Answer{"Cancel", false, std::nullopt}}) {
    SCOPED_TRACE(a.Name);
    QString preset, prompt, title;
    WhenModalOpens("textDialog", [&](QWidget& window) {
      auto& box = static_cast<QInputDialog&>(window);
      preset = box.textValue();
      prompt = box.labelText();
      title = box.windowTitle();
      QLineEdit& line = *box.findChild<QLineEdit*>();
      // Selects the preset so that the first key replaces it. Otherwise the typed text would be
      // joined to "Knäppe".
      line.selectAll();
      // Keys for what a keyboard types here; the letter outside ASCII as an input method gives it.
      QTest::keyClicks(&line, "R");
      line.insert(u"\u00E4"_qs);
      QTest::keyClicks(&line, "uber 2");
      QTest::keyClick(&line, a.Ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(application->AskText("Save the figure as the template named:", "Kn\xE4ppe"), a.Expected);
    EXPECT_EQ(preset, u"Kn\u00E4ppe"_qs);
    EXPECT_EQ(prompt, "Save the figure as the template named:");
    EXPECT_EQ(title, "Pawnsmith");
  }
}

// A long template name in the prompt: the dialog stays a dialog's width and the prompt's lines
// all show, wrapped at its words (unwrapped, the dialog grew to 953 pixels and still cut it).
TEST_F(QtBackendTest, ALongTextQuestionWrapsItsPromptWithinTheDialog) {
  const std::string longPrompt =
      "Rename the template \"Rock & Roll Pirate Captain of the Seven Seas with a Parrot on Each Shoulder and a "
      "Treasure Chest under Each Arm, Sailing Home\" to:";
  int width = 0, shownHeight = 0, neededHeight = 0;
  WhenModalOpens("textDialog", [&](QWidget& window) {
    // Measured with the window frame, since that is the width the dialog takes up on the screen.
    width = window.frameGeometry().width();
    QLabel* label = window.findChild<QLabel*>();
    if (label) {
      shownHeight = label->height();
      // Qt's own measure of the label's text at its width; -1 for a label that does not wrap.
      neededHeight = label->heightForWidth(label->width());
    }
    QTest::keyClick(window.findChild<QLineEdit*>(), Qt::Key_Escape);
  });
  application->AskText(longPrompt, "");
  EXPECT_GT(width, 0);
  EXPECT_LE(width, 640);
  EXPECT_GE(shownHeight, neededHeight);
  // Rules out the -1 of a label that does not wrap. With -1 the height comparison above would hold
  // for any label.
  EXPECT_GT(neededHeight, 0);
}

TEST_F(QtBackendTest, TheShownHandlerRunsOnceTheWindowIsOnTheScreen) {
  int calls = 0;
  bool visible = false;
  // The handler looks for the active modal widget itself, so it records whether the window was
  // already visible at that moment. The empty driver adds nothing: the single call must come from
  // showing the form.
  form->OnShown = [&] {
    ++calls;
    visible = QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible();
  };
  ShowAndDrive(*form, [&](QDialog&) {});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(visible);
}

TEST_F(QtBackendTest, ClosingTheWindowCancels) {
  const ui::ModalResult result = ShowAndDrive(*form, [](QDialog& dialog) { dialog.close(); });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

// A plug-in in a host without Qt: each activation brings its own QApplication and takes it away.
TEST(QtApplicationLifetime, CreatesAQApplicationWhenTheHostHasNone) {
  PAWNSMITH_REQUIRE_TEST_DISPLAY();
  // An instance left by an earlier test in this process would make the backend reuse it, and
  // OwnsQApplication would be false. Such a run says nothing about this case, so it is skipped.
  if (QCoreApplication::instance()) GTEST_SKIP() << "this process already runs a QApplication";
  // The second round matters most: it works only if the first one removed its QApplication
  // completely. Within a round the form is declared after the application and so is destroyed
  // before it.
  for (int activation = 0; activation < 2; ++activation) {
    SCOPED_TRACE(activation);
    qt::QtApplication application;
    EXPECT_TRUE(application.OwnsQApplication());
    SampleForm form(application);
    const ui::ModalResult result = ShowAndDrive(form, [](QDialog& dialog) {
      QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
      QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 2000);
    });
    EXPECT_EQ(result, ui::ModalResult::OK);
  }
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// Qt would end the host process without a display; the backend says so with an error instead.
TEST(QtApplicationLifetime, SaysSoWhenThereIsNoDisplayToReach) {
  if (QCoreApplication::instance()) GTEST_SKIP() << "this process already runs a QApplication";
  struct Case {
    const char* display;  // nullptr: unset
    const char* expected;
  };
  const Case cases[] = {{nullptr, "needs a display"}, {":9876", "cannot reach the X display :9876"}};
  // Saved because the loop changes the environment of the whole process, and later tests need the
  // display back.
  const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY"),
                   platform = qgetenv("QT_QPA_PLATFORM");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "no DISPLAY");
    // Both variables are cleared in each case, since either could lead Qt to another platform than
    // the X display under test.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    if (c.display)
      qputenv("DISPLAY", c.display);
    else
      qunsetenv("DISPLAY");
    std::string message;
    // If the constructor does not throw, message stays empty and the search below fails, so a
    // missing error is noticed. The failed attempt must also leave no QApplication behind.
    try {
      qt::QtApplication application;
    } catch (const Error& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
  }
  // Cleared first because the loop after it writes back nothing but values that were set. A
  // DISPLAY that was unset before the test therefore ends unset, not at ":9876".
  qunsetenv("DISPLAY");
  for (const auto& [name, value] : {std::pair{"DISPLAY", display}, {"WAYLAND_DISPLAY", wayland}, {"QT_QPA_PLATFORM", platform}})
    if (!value.isEmpty()) qputenv(name, value);
}

// The bytes include some to which Windows-1252 assigns no character, such as 0x81; they must
// survive the way there and back as well. The other direction can lose text: U+4E00 has no byte in
// the code page and becomes "?".
TEST(Cp1252Text, RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(qt::ToCp1252(qt::FromCp1252(all)), all);
  EXPECT_EQ(qt::FromCp1252("\x95\x80\xE9"), u"\u2022\u20AC\u00E9"_qs);
  EXPECT_EQ(qt::ToCp1252(u"\u4E00"_qs), "?");
}

}  // namespace
}  // namespace pawnsmith::test
