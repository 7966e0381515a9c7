#pragma once
// A QComboBox whose open list can be narrowed by typing, and whose list opens wide enough for
// its longest entry (within the screen). Typed keys are only passed on: what the list shows is
// told back by ShowFilter, as the model decides it. A printable key on the closed box opens the
// list and starts the filter; in the open list printable keys and blanks add to it and
// Backspace takes the last character off. Home, End, Page Up and Page Down move through the
// rows it leaves. The arrows, Enter, Escape and the accelerators keep
// their meaning. Closing the list, by a pick or by Escape, is reported so that the filter goes.
// A fixed box whose entries carry a value after a separator (a part list's file name) shows the
// value whole at the right of the closed box and the name before it, cut short where it runs out.
#include <QComboBox>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace pawnsmith::qt {

class FilterComboBox : public QComboBox {
public:
  explicit FilterComboBox(QWidget* parent);

  std::function<bool()> Filterable;
  std::function<void(const QString& filter)> OnFilterTyped;
  std::function<void()> OnListClosed;
  // The list opened showing `shownRows` entries from the entry `firstShown` on.
  std::function<void(int firstShown, int shownRows)> OnListOpened;
  // The separator before an entry's value, or a null character: no value column.
  std::function<QChar()> ValueSeparator;

  // Where the closed box shows the selected entry's name and value, and the name as shown.
  struct ClosedText {
    QString Name;  // elided where it does not fit
    QRect NameAt;
    QString Value;
    QRect ValueAt;
    QRect Field;  // the room for the text, right of the picture
  };
  // Nothing when the box shows its text as any combo box does.
  std::optional<ClosedText> LayOutClosedText() const;

  // The entry's picture in the open list alone: an editable box's field shows its text alone,
  // so that the whole field is the text's.
  void SetListPicture(int index, const QIcon& picture);

  // For a list that takes a filter: the list opens below the box.
  void OpenBelowTheBox();

  // The filter and the rows it hides (true: hidden), one per entry.
  void ShowFilter(const QString& filter, const std::vector<bool>& hidden);

  void showPopup() override;
  void hidePopup() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool CanFilter() const { return Filterable && Filterable() && OnFilterTyped; }
  void OpenList();
  void FitListWidth();
  void PlaceFilterField();
  // Home, End, Page Up and Page Down over the rows the filter leaves: whether the key was one.
  bool MoveThroughList(int key);
  // Whether the entries show pictures in the open list.
  bool ListHasPictures() const;

  QString filter_;
  QLineEdit* filterField_ = nullptr;  // in the list's popup, above the entries
  bool listPictures_ = false;          // the list draws SetListPicture's pictures
};

// Whether a key's text adds to a filter: printable, and typed without Ctrl or Alt (which
// belong to shortcuts and accelerators).
bool AddsToFilter(const QKeyEvent& event);

}  // namespace pawnsmith::qt
