#include "toolkit/qt/FilterComboBox.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "toolkit/ui/ComboBox.h"

namespace pawnsmith::qt {

namespace {

// Room beside an entry's text: the item's own margins and the list's frame.
constexpr int kEntryPadding = 16;
// Between the closed box's picture and its text, as the common style's label keeps it.
constexpr int kLabelIconGap = 4;

// Where an entry keeps its picture for the open list alone.
constexpr int kListPictureRole = Qt::UserRole + 0x50;

// Draws the list's entries with their list-only pictures, at the box's picture size.
class ListPictureDelegate : public QStyledItemDelegate {
public:
  explicit ListPictureDelegate(QComboBox& box) : QStyledItemDelegate(&box), box_(box) {}

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant picture = index.data(kListPictureRole);
    if (!picture.isValid()) return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = picture.value<QIcon>();
    option->decorationSize = box_.iconSize();
  }

private:
  QComboBox& box_;
};

}  // namespace

bool AddsToFilter(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event.text();
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

FilterComboBox::FilterComboBox(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }

void FilterComboBox::SetListPicture(int index, const QIcon& picture) {
  if (!listPictures_) {
    setItemDelegate(new ListPictureDelegate(*this));
    listPictures_ = true;
  }
  setItemData(index, picture, kListPictureRole);
}

bool FilterComboBox::ListHasPictures() const {
  if (count() == 0) return false;
  return !itemIcon(count() - 1).isNull() || itemData(count() - 1, kListPictureRole).isValid();
}

void FilterComboBox::OpenBelowTheBox() {
  // Rather than over the box around the selected entry, which a filter may hide.
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

void FilterComboBox::ShowFilter(const QString& filter, const std::vector<bool>& hidden) {
  filter_ = filter;
  auto* list = qobject_cast<QListView*>(view());
  if (!list) return;
  int firstShown = -1;
  for (int row = 0; row < count(); ++row) {
    const bool hide = row < static_cast<int>(hidden.size()) && hidden[static_cast<std::size_t>(row)];
    if (list->isRowHidden(row) != hide) list->setRowHidden(row, hide);
    if (!hide && firstShown < 0) firstShown = row;
  }
  if (filterField_) filterField_->setText(filter_);
  const QModelIndex current = list->currentIndex();
  // The open list takes the height of what it now shows; opening again makes the selected
  // entry current, so the current row is settled after it.
  if (view()->isVisible()) OpenList();
  // Enter picks the current row: it must be one that shows.
  if (current.isValid() && !list->isRowHidden(current.row()))
    list->setCurrentIndex(current);
  else if (firstShown >= 0)
    list->setCurrentIndex(model()->index(firstShown, modelColumn(), rootModelIndex()));
  else
    list->setCurrentIndex(QModelIndex());  // nothing matches: Enter picks nothing
}

void FilterComboBox::showPopup() {
  FitListWidth();
  PlaceFilterField();
  OpenList();
  if (!OnListOpened) return;
  const QModelIndex top = view()->indexAt(QPoint(0, 0));
  int shown = 0;
  for (int row = std::max(top.row(), 0); row < count() && shown < maxVisibleItems(); ++row)
    if (!view()->visualRect(model()->index(row, modelColumn(), rootModelIndex())).isEmpty()) ++shown;
  OnListOpened(std::max(top.row(), 0), shown);
}

void FilterComboBox::OpenList() {
  view()->setFont(font());  // the popup is a window of its own and would take the default font
  if (filterField_) filterField_->setFont(font());
  QComboBox::showPopup();
  // A list longer than it shows has its scroll bar, whatever the style's own popup would do.
  view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // QComboBox sizes its popup for the entries alone: the filter field comes on top of that.
  QWidget* popup = view()->parentWidget();
  if (!filterField_ || !popup) return;
  int wanted = 0, rows = 0;
  for (int row = 0; row < count() && rows < maxVisibleItems(); ++row) {
    const QRect entry = view()->visualRect(model()->index(row, modelColumn(), rootModelIndex()));
    if (entry.isEmpty()) continue;  // hidden
    wanted += entry.height();
    ++rows;
  }
  const int missing = wanted - view()->viewport()->height();
  if (missing <= 0) return;
  QRect at = popup->geometry();
  at.setHeight(at.height() + missing);
  if (const QScreen* shown = screen()) {
    const QRect screenArea = shown->availableGeometry();
    if (at.bottom() > screenArea.bottom()) at.moveBottom(screenArea.bottom());
  }
  popup->setGeometry(at);
  if (popup->layout()) popup->layout()->activate();
}

void FilterComboBox::hidePopup() {
  QComboBox::hidePopup();
  if (OnListClosed) OnListClosed();
}

void FilterComboBox::keyPressEvent(QKeyEvent* event) {
  // A blank keeps opening the closed list, as in any fixed list.
  if (CanFilter() && AddsToFilter(*event) && event->key() != Qt::Key_Space) {
    showPopup();
    OnFilterTyped(event->text());
    return;
  }
  QComboBox::keyPressEvent(event);
}

bool FilterComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::KeyPress && CanFilter()) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (AddsToFilter(key)) {
      OnFilterTyped(filter_ + key.text());
      return true;
    }
    if (key.key() == Qt::Key_Backspace && !filter_.isEmpty()) {
      OnFilterTyped(filter_.left(filter_.size() - 1));
      return true;
    }
  }
  if (watched == view() && event->type() == QEvent::KeyPress &&
      MoveThroughList(static_cast<const QKeyEvent&>(*event).key()))
    return true;
  return QComboBox::eventFilter(watched, event);
}

bool FilterComboBox::MoveThroughList(int key) {
  if (key != Qt::Key_Home && key != Qt::Key_End && key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
  auto* list = qobject_cast<QListView*>(view());
  if (!list) return false;
  std::vector<int> shown;  // the rows the filter leaves, in order
  for (int row = 0; row < count(); ++row)
    if (!list->isRowHidden(row)) shown.push_back(row);
  if (shown.empty()) return true;
  const auto at = std::find(shown.begin(), shown.end(), list->currentIndex().row());
  const int position = at == shown.end() ? 0 : static_cast<int>(at - shown.begin());
  const QRect first = list->visualRect(model()->index(shown.front(), modelColumn(), rootModelIndex()));
  const int page = std::max(1, first.height() > 0 ? list->viewport()->height() / first.height() - 1 : 1);
  const int last = static_cast<int>(shown.size()) - 1;
  int next = position;
  if (key == Qt::Key_Home) next = 0;
  if (key == Qt::Key_End) next = last;
  if (key == Qt::Key_PageUp) next = std::max(position - page, 0);
  if (key == Qt::Key_PageDown) next = std::min(position + page, last);
  const QModelIndex target = model()->index(shown[static_cast<std::size_t>(next)], modelColumn(), rootModelIndex());
  // The selection model's current row moves too, so that the arrows go on from there.
  list->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  list->scrollTo(target);
  return true;
}

std::optional<FilterComboBox::ClosedText> FilterComboBox::LayOutClosedText() const {
  if (isEditable() || !ValueSeparator) return std::nullopt;
  const QChar separator = ValueSeparator();
  const QString text = currentText();
  const auto at = separator.isNull() ? -1 : text.indexOf(separator);
  if (at < 0) return std::nullopt;
  QStyleOptionComboBox option;
  initStyleOption(&option);
  ClosedText shown;
  shown.Field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  if (!option.currentIcon.isNull()) shown.Field.setLeft(shown.Field.left() + option.iconSize.width() + kLabelIconGap);
  const QFontMetrics metrics = fontMetrics();
  shown.Value = text.mid(at + 1);
  const int valueWidth = std::min(metrics.horizontalAdvance(shown.Value), shown.Field.width());
  shown.ValueAt = shown.Field;
  shown.ValueAt.setLeft(shown.Field.right() + 1 - valueWidth);
  shown.NameAt = shown.Field;
  shown.NameAt.setRight(std::max(shown.Field.left(), shown.ValueAt.left() - ui::ComboBox::kValueGap) - 1);
  shown.Name = metrics.elidedText(text.left(at), Qt::ElideRight, shown.NameAt.width());
  return shown;
}

void FilterComboBox::paintEvent(QPaintEvent* event) {
  const std::optional<ClosedText> shown = LayOutClosedText();
  if (!shown) {
    QComboBox::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText.clear();  // the style draws the picture; the text is drawn in two columns
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  style()->drawItemText(&painter, shown->NameAt, flags | Qt::AlignLeft, option.palette, isEnabled(), shown->Name,
                        QPalette::ButtonText);
  style()->drawItemText(&painter, shown->ValueAt, flags | Qt::AlignRight, option.palette, isEnabled(), shown->Value,
                        QPalette::ButtonText);
}

void FilterComboBox::FitListWidth() {
  const QFontMetrics metrics(view()->font());
  int widest = 0;
  for (int row = 0; row < count(); ++row) widest = std::max(widest, metrics.horizontalAdvance(itemText(row)));
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  int wanted = widest + scrollBar + kEntryPadding + 2 * view()->frameWidth();
  // Entries with pictures show them before the text.
  if (ListHasPictures()) wanted += iconSize().width() + kEntryPadding;
  if (const QScreen* shown = screen()) wanted = std::min(wanted, shown->availableGeometry().width());
  view()->setMinimumWidth(std::max(wanted, width()));
}

void FilterComboBox::PlaceFilterField() {
  if (filterField_ || !CanFilter()) return;
  QWidget* popup = view()->parentWidget();
  auto* layout = popup ? qobject_cast<QBoxLayout*>(popup->layout()) : nullptr;
  if (!layout) return;  // a style without the usual popup: typing still filters, unseen
  filterField_ = new QLineEdit(popup);
  filterField_->setObjectName(objectName() + "Filter");
  filterField_->setReadOnly(true);
  filterField_->setFocusPolicy(Qt::NoFocus);
  filterField_->setPlaceholderText(QStringLiteral("Type to filter"));
  filterField_->setText(filter_);
  layout->insertWidget(0, filterField_);
}

}  // namespace pawnsmith::qt
