// A label: a QLabel with the caption as plain text, exactly as it stands ("&" marks nothing).
#include <QLabel>

#include "toolkit/qt/Cp1252.h"
#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/Label.h"

namespace pawnsmith::qt {

namespace {

class LabelBinding : public WidgetBinding {
public:
  LabelBinding(ui::Label& label, QLabel& widget) : WidgetBinding(label, widget), label_(label), widget_(widget) {
    widget_.setTextFormat(Qt::PlainText);
    widget_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels paint their own background: one shown over other controls (the warning that
    // replaces the editing controls) hides them instead of mixing its text with theirs.
    widget_.setAutoFillBackground(true);
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Caption) {
      QString text = FromCp1252(label_.Caption());
      text.replace("\r\n", "\n");
      widget_.setText(text);
    } else if (aspect == ui::Aspect::Layout) {
      widget_.setWordWrap(label_.WordWrap());
    }
  }

private:
  ui::Label& label_;
  QLabel& widget_;
};

}  // namespace

std::unique_ptr<WidgetBinding> BindLabel(ui::Control& control, QWidget& parent) {
  auto& label = dynamic_cast<ui::Label&>(control);
  return std::make_unique<LabelBinding>(label, *new QLabel(&parent));
}

}  // namespace pawnsmith::qt
