/*
 * Keeps a Qt widget in step with its control. Attach sends a list of aspects through OnChanged and
 * then hooks the control, so later changes take the same path; OnChanged copies the common aspects
 * itself and leaves the rest to the subclass's Mirror. User input travels the other way, through
 * UserAction.
 */
#include "toolkit/qt/WidgetBinding.h"

#include <QWidget>

#include "toolkit/qt/ColorValues.h"
#include "toolkit/qt/Cp1252.h"
#include "toolkit/ui/Form.h"

namespace pawnsmith::qt {

WidgetBinding::WidgetBinding(ui::Control& control, QWidget& widget)
    : control_(control), widget_(widget), defaultPalette_(widget.palette()) {
  widget_.setObjectName(QString::fromStdString(control.Name()));
}

// The hook captures this, so it must go before the binding does; the control has to be alive at
// this point.
WidgetBinding::~WidgetBinding() { control_.SetChangeHook({}); }

// Kept out of the constructor because OnChanged can call Mirror, which is pure virtual until the
// subclass is built.
void WidgetBinding::Attach() {
  for (const ui::Aspect aspect : {ui::Aspect::Bounds, ui::Aspect::Visible, ui::Aspect::Enabled, ui::Aspect::Font,
                                  ui::Aspect::Caption, ui::Aspect::Items, ui::Aspect::ItemIndex, ui::Aspect::Text,
                                  ui::Aspect::Layout, ui::Aspect::Background, ui::Aspect::Hint})
    OnChanged(aspect);
  control_.SetChangeHook([this](ui::Component&, ui::Aspect aspect) { OnChanged(aspect); });
}

void WidgetBinding::OnChanged(ui::Aspect aspect) {
  switch (aspect) {
    case ui::Aspect::Bounds: {
      const ui::Bounds& b = control_.GetBounds();
      widget_.setGeometry(b.Left, b.Top, b.Width, b.Height);
      break;
    }
    case ui::Aspect::Visible:
      widget_.setVisible(control_.Visible());
      break;
    case ui::Aspect::Enabled:
      widget_.setEnabled(control_.Enabled());
      break;
    case ui::Aspect::Font:
      MirrorFont();
      break;
    case ui::Aspect::Hint:
      widget_.setToolTip(FromCp1252(control_.Hint()));
      break;
    default:
      Mirror(aspect);
      break;
  }
}

void WidgetBinding::MirrorFont() {
  const ui::Font& font = control_.GetFont();
  QFont qfont = widget_.font();
  // Qt takes only point sizes above zero, so a Size of 0 or less keeps the widget's own. A font
  // set in pixels reports -1 and is therefore replaced by any valid size.
  if (qfont.pointSize() != font.Size && font.Size > 0) {
    qfont.setPointSize(font.Size);
    widget_.setFont(qfont);
  }
  QPalette palette = widget_.palette();
  for (const QPalette::ColorRole role : TextRoles()) {
    // The system's text colour is whatever the widget's palette started with.
    const QColor color = ui::IsSystemColor(font.Color) ? defaultPalette_.color(role) : ToQColor(font.Color);
    // The Disabled group is left alone, so a disabled widget keeps its greyed text whatever the
    // font colour.
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
  }
  widget_.setPalette(palette);
}

void WidgetBinding::UserAction(const std::function<void()>& action) const {
  // The refusal must be caught ahead of the catch-all, or it would be reported to the user as an
  // error.
  try {
    action();
  } catch (const ui::UserActionRefused&) {
  } catch (...) {
    try {
      control_.Owner().App().HandleException(std::current_exception());
    } catch (...) {
      // A report that fails has nobody left to report to; the form must stay usable.
    }
  }
}

std::unique_ptr<WidgetBinding> BindControl(ui::Control& control, QWidget& parent) {
  switch (control.Kind()) {
    case ui::ControlKind::Label: return BindLabel(control, parent);
    case ui::ControlKind::Button: return BindButton(control, parent);
    case ui::ControlKind::ComboBox: return BindComboBox(control, parent);
    case ui::ControlKind::FloatEdit: return BindFloatEdit(control, parent);
    case ui::ControlKind::UpDown: return BindUpDown(control, parent);
    case ui::ControlKind::PaintBox: return BindPaintBox(control, parent);
    case ui::ControlKind::CheckBox: return BindCheckBox(control, parent);
  }
  // Reached only if Kind() returns a value outside the cases; the caller then gets null.
  return nullptr;
}

}  // namespace pawnsmith::qt
