// The angle box: a QLineEdit whose every edit the model judges. A typed character, backspace or
// delete goes to the model's key filter as one keystroke at the widget's caret and selection;
// whatever else edits the text (paste, cut, undo, dropping text) is checked against the same
// rule by a validator and then handed to the model whole. The widget then shows the model's text
// and caret.
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "toolkit/qt/Cp1252.h"
#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/FloatEdit.h"

namespace pawnsmith::qt {

namespace {

class ModelValidator : public QValidator {
public:
  ModelValidator(ui::FloatEdit& model, QObject* parent) : QValidator(parent), model_(model) {}
  State validate(QString& input, int&) const override {
    return model_.AcceptsText(ToCp1252(input)) ? Acceptable : Invalid;
  }

private:
  ui::FloatEdit& model_;
};

// The keystroke the model's filter takes for a key event, or 0 for keys that do not type
// (navigation, shortcuts), which the line edit handles itself.
char ModelKey(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  if (event.key() == Qt::Key_Backspace) return ui::kBackspaceKey;
  if (event.key() == Qt::Key_Delete) return ui::kDeleteKey;
  const QString text = event.text();
  if (text.size() != 1 || !text[0].isPrint()) return 0;
  const std::string byte = ToCp1252(text);
  return byte.size() == 1 ? byte[0] : '?';
}

class AngleLineEdit : public QLineEdit {
public:
  explicit AngleLineEdit(QWidget* parent) : QLineEdit(parent) {}
  void SetKeyHandler(std::function<void(QKeyEvent&)> onKey) { onKey_ = std::move(onKey); }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (ModelKey(*event) == 0) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    event->accept();
    if (onKey_) onKey_(*event);
  }

private:
  std::function<void(QKeyEvent&)> onKey_;
};

class FloatEditBinding : public WidgetBinding {
public:
  FloatEditBinding(ui::FloatEdit& model, AngleLineEdit& widget)
      : WidgetBinding(model, widget), model_(model), widget_(widget) {
    widget_.setValidator(new ModelValidator(model_, &widget_));
    QObject::connect(&widget_, &QLineEdit::textEdited, [this](const QString& text) {
      UserAction([&] { model_.UserEditText(ToCp1252(text), widget_.cursorPosition()); });
      // An accepted edit is already on screen, the caret where the user left it (a paste into
      // the middle leaves it behind the pasted text).
      if (widget_.text() != FromCp1252(model_.Text())) MirrorText();
    });
  }

  void Key(const QKeyEvent& event) {
    const char key = ModelKey(event);
    const int start = widget_.hasSelectedText() ? widget_.selectionStart() : widget_.cursorPosition();
    const int length = widget_.hasSelectedText() ? static_cast<int>(widget_.selectedText().size()) : 0;
    bool accepted = false;
    UserAction([&] {
      model_.SetSelection(start, length);
      accepted = model_.UserKey(key);
    });
    // A refused key leaves the widget alone: its text, selection and the side the caret is on.
    if (accepted) MirrorText();
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Text) MirrorText();
    if (aspect == ui::Aspect::Layout) {
      switch (model_.TextAlignment()) {
        case ui::Alignment::Left: widget_.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
        case ui::Alignment::Right: widget_.setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        case ui::Alignment::Center: widget_.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
      }
    }
  }
  QList<QPalette::ColorRole> TextRoles() const override { return {QPalette::Text}; }

private:
  // Shows the model's text, caret and selection. The selection is set even when the text is
  // unchanged: a key typed over a selection can give the same text ("5" over a selected "5"),
  // and a selection left on screen would then swallow the next key.
  void MirrorText() {
    const QSignalBlocker block(widget_);
    const QString text = FromCp1252(model_.Text());
    const ui::EditState& state = model_.Selection();
    if (widget_.text() != text) widget_.setText(text);
    if (state.SelLength > 0) {
      widget_.setSelection(state.SelStart, state.SelLength);
    } else {
      widget_.deselect();
      widget_.setCursorPosition(state.SelStart);
    }
  }

  ui::FloatEdit& model_;
  AngleLineEdit& widget_;
};

}  // namespace

std::unique_ptr<WidgetBinding> BindFloatEdit(ui::Control& control, QWidget& parent) {
  auto& edit = dynamic_cast<ui::FloatEdit&>(control);
  auto* widget = new AngleLineEdit(&parent);
  auto binding = std::make_unique<FloatEditBinding>(edit, *widget);
  widget->SetKeyHandler([b = binding.get()](QKeyEvent& event) { b->Key(event); });
  return binding;
}

}  // namespace pawnsmith::qt
