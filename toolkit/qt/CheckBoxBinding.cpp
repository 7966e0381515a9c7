// A check box: a QCheckBox whose every click goes to the model, which decides the state; the
// widget only mirrors it, so a refused click leaves the box as the model has it.
#include <QCheckBox>
#include <QSignalBlocker>

#include "toolkit/qt/Cp1252.h"
#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/CheckBox.h"

namespace pawnsmith::qt {

namespace {

class CheckBoxBinding : public WidgetBinding {
public:
  CheckBoxBinding(ui::CheckBox& box, QCheckBox& widget) : WidgetBinding(box, widget), box_(box), widget_(widget) {
    QObject::connect(&widget_, &QCheckBox::clicked, [this] {
      UserAction([this] { box_.UserClick(); });
      MirrorChecked();  // also after a refusal: the widget has flipped itself already
    });
    MirrorChecked();
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Caption) widget_.setText(FromCp1252(box_.Caption()));
    if (aspect == ui::Aspect::Checked) MirrorChecked();
  }

private:
  void MirrorChecked() {
    const QSignalBlocker quiet(widget_);
    widget_.setChecked(box_.Checked());
  }

  ui::CheckBox& box_;
  QCheckBox& widget_;
};

}  // namespace

std::unique_ptr<WidgetBinding> BindCheckBox(ui::Control& control, QWidget& parent) {
  auto& box = dynamic_cast<ui::CheckBox&>(control);
  return std::make_unique<CheckBoxBinding>(box, *new QCheckBox(&parent));
}

}  // namespace pawnsmith::qt
