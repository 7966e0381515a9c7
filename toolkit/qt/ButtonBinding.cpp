// A push button. Qt reads the caption's "&" marks as the model does, so "C&reate" answers Alt+R.
// It is nobody's default: Enter and Escape press no button unless it has the focus (FormWindow).
#include <QPushButton>

#include "toolkit/qt/Cp1252.h"
#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/Button.h"

namespace pawnsmith::qt {

namespace {

class ButtonBinding : public WidgetBinding {
public:
  ButtonBinding(ui::Button& button, QPushButton& widget)
      : WidgetBinding(button, widget), button_(button), widget_(widget) {
    widget_.setAutoDefault(false);
    widget_.setDefault(false);
    QObject::connect(&widget_, &QPushButton::clicked, [this] { UserAction([this] { button_.UserClick(); }); });
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Caption) widget_.setText(FromCp1252(button_.Caption()));
  }
  QList<QPalette::ColorRole> TextRoles() const override { return {QPalette::ButtonText}; }

private:
  ui::Button& button_;
  QPushButton& widget_;
};

}  // namespace

std::unique_ptr<WidgetBinding> BindButton(ui::Control& control, QWidget& parent) {
  auto& button = dynamic_cast<ui::Button&>(control);
  return std::make_unique<ButtonBinding>(button, *new QPushButton(&parent));
}

}  // namespace pawnsmith::qt
