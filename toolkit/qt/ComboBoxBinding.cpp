// A drop-down list. The widget shows the model's entries in the model's order (a sorted model
// sorts; the widget never does). An editable box shows the pictures in its open list only. A fixed list raises a choice on every entry the user picks,
// also the one already selected (QComboBox::activated); an editable box also reports each edit
// of its text. Entries show the model's pictures as icons, at the pictures' own size. Qt's own conveniences that would change the text behind the model's back are
// off: no completion, no inserting typed text as a new entry. A filterable list's open list
// is narrowed by what the user types (FilterComboBox); the model decides which entries stay.
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <vector>

#include "toolkit/qt/Cp1252.h"
#include "toolkit/qt/FilterComboBox.h"
#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/ComboBox.h"

namespace pawnsmith::qt {

namespace {

class ComboBoxBinding : public WidgetBinding {
public:
  ComboBoxBinding(ui::ComboBox& model, FilterComboBox& widget)
      : WidgetBinding(model, widget), model_(model), widget_(widget) {
    if (model_.Filterable()) widget_.OpenBelowTheBox();
    widget_.Filterable = [this] { return model_.Filterable(); };
    widget_.OnFilterTyped = [this](const QString& filter) {
      UserAction([&] { model_.UserTypeFilter(ToCp1252(filter)); });
    };
    widget_.OnListClosed = [this] { model_.ClearFilter(); };
    widget_.ValueSeparator = [this] {
      return model_.ValueColumn() ? FromCp1252(std::string(1, model_.NameValueSeparator())).front() : QChar();
    };
    widget_.OnListOpened = [this](int firstShown, int shownRows) {
      UserAction([&] { model_.UserOpenList(std::max(model_.VisibleRow(firstShown), 0), shownRows); });
    };
    widget_.setEditable(model_.Editable());
    widget_.setInsertPolicy(QComboBox::NoInsert);
    widget_.setMaxVisibleItems(ui::ComboBox::kShownListRows);
    QObject::connect(&widget_, &QComboBox::activated,
                     [this](int index) { UserAction([&] { model_.UserSelect(index); }); });
    if (QLineEdit* edit = widget_.lineEdit()) {
      widget_.setCompleter(nullptr);
      QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& text) {
        UserAction([&] { model_.UserTypeText(ToCp1252(text)); });
      });
    }
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    switch (aspect) {
      case ui::Aspect::Items:
        MirrorItems();
        MirrorPictures({});
        MirrorSelection();
        MirrorFilter();
        break;
      case ui::Aspect::ItemIndex:
      case ui::Aspect::Text:
        MirrorSelection();
        break;
      case ui::Aspect::Filter:
        MirrorFilter();
        break;
      case ui::Aspect::Pictures:
        MirrorPictures(model_.LastChangedPicture());
        break;
      default:
        break;
    }
  }
  QList<QPalette::ColorRole> TextRoles() const override {
    return {QPalette::Text, QPalette::ButtonText, QPalette::WindowText};
  }

private:
  void MirrorItems() {
    const QSignalBlocker block(widget_);
    QStringList items;
    items.reserve(model_.ItemCount());
    for (const std::string& item : model_.Items()) items.push_back(FromCp1252(item));
    widget_.clear();
    widget_.addItems(items);
  }

  // The pictures of the entries of that text, or of all entries when it is empty. While a
  // picture is on its way (and where none comes) the entry keeps its room with a blank one, so
  // that the rows of an open list keep their height as the pictures come.
  void MirrorPictures(const std::string& entry) {
    const QSignalBlocker block(widget_);
    const QSize expected(model_.PictureWidth(), model_.PictureHeight());
    if (entry.empty() && !expected.isEmpty()) {
      widget_.setIconSize(expected);
      QPixmap blank(expected);
      blank.fill(Qt::transparent);
      blank_ = QIcon(blank);
    }
    for (int index = 0; index < model_.ItemCount(); ++index) {
      if (!entry.empty() && model_.Item(index) != entry) continue;
      const ui::Thumbnail* picture = model_.ItemPicture(index);
      if (!picture) {
        ShowPicture(index, blank_);
        continue;
      }
      const QImage image(picture->Rgba.data(), picture->Width, picture->Height, picture->Width * 4,
                         QImage::Format_RGBA8888);
      const QSize size(picture->Width, picture->Height);
      if (expected.isEmpty() && widget_.iconSize() != size) widget_.setIconSize(size);
      ShowPicture(index, QIcon(QPixmap::fromImage(image)));  // QPixmap copies the bytes
    }
  }

  // An editable box's field shows its text alone, as the Win32 one does: the picture is the
  // open list's.
  void ShowPicture(int index, const QIcon& picture) {
    if (model_.Editable())
      widget_.SetListPicture(index, picture);
    else
      widget_.setItemIcon(index, picture);
  }

  void MirrorFilter() {
    const QSignalBlocker block(widget_);
    std::vector<bool> hidden(static_cast<std::size_t>(model_.ItemCount()));
    for (int index = 0; index < model_.ItemCount(); ++index)
      hidden[static_cast<std::size_t>(index)] = model_.VisibleRow(index) < 0;
    widget_.ShowFilter(FromCp1252(model_.FilterText()), hidden);
  }

  void MirrorSelection() {
    const QSignalBlocker block(widget_);
    const int index = model_.ItemIndex();
    QLineEdit* edit = widget_.lineEdit();
    if (!edit) {
      if (widget_.currentIndex() != index) widget_.setCurrentIndex(index);
      return;
    }
    const QSignalBlocker blockEdit(edit);
    // The caret stays where the user typed when the model only confirms the typed text.
    const int caret = edit->cursorPosition();
    if (widget_.currentIndex() != index) widget_.setCurrentIndex(index);
    const QString text = FromCp1252(model_.Text());
    if (edit->text() != text) {
      edit->setText(text);
      edit->setCursorPosition(std::min<int>(caret, static_cast<int>(text.size())));
    }
  }

  ui::ComboBox& model_;
  FilterComboBox& widget_;
  QIcon blank_;  // null until the model expects pictures
};

}  // namespace

std::unique_ptr<WidgetBinding> BindComboBox(ui::Control& control, QWidget& parent) {
  auto& combo = dynamic_cast<ui::ComboBox&>(control);
  return std::make_unique<ComboBoxBinding>(combo, *new FilterComboBox(&parent));
}

}  // namespace pawnsmith::qt
