#pragma once
// One control of a form shown as a Qt widget. The binding installs the control's change hook and
// copies every aspect that changes into the widget, with the widget's signals blocked, so that
// copying is never taken for a user action. What the user does to the widget goes back through
// the control's User... operations, which raise the dialog's events by the model's rules.
#include <QPalette>
#include <functional>
#include <memory>

#include "toolkit/ui/Control.h"

class QWidget;

namespace pawnsmith::qt {

class WidgetBinding {
public:
  WidgetBinding(ui::Control& control, QWidget& widget);
  virtual ~WidgetBinding();
  WidgetBinding(const WidgetBinding&) = delete;
  WidgetBinding& operator=(const WidgetBinding&) = delete;

  ui::Control& Control() const { return control_; }
  QWidget& Widget() const { return widget_; }

  // Copies the control's whole state; the binding is live from then on.
  void Attach();

protected:
  // The aspects of the control's own kind (the base copies bounds, visibility, enabled, font).
  virtual void Mirror(ui::Aspect aspect) = 0;
  // The palette roles the control's font colour paints.
  virtual QList<QPalette::ColorRole> TextRoles() const { return {QPalette::WindowText}; }

  // Runs a user operation on the control. A refusal (the control is out of the user's reach, the
  // form already closed) is dropped, as the platform would drop the input; any other error goes
  // to the application's error handler, since it must not unwind through Qt's event loop.
  void UserAction(const std::function<void()>& action) const;

private:
  void OnChanged(ui::Aspect aspect);
  void MirrorFont();

  ui::Control& control_;
  QWidget& widget_;
  QPalette defaultPalette_;
};

// The binding that fits the control's kind, with its widget made as a child of parent.
std::unique_ptr<WidgetBinding> BindControl(ui::Control& control, QWidget& parent);

// The widget kinds, one per file.
std::unique_ptr<WidgetBinding> BindLabel(ui::Control& control, QWidget& parent);
std::unique_ptr<WidgetBinding> BindButton(ui::Control& control, QWidget& parent);
std::unique_ptr<WidgetBinding> BindCheckBox(ui::Control& control, QWidget& parent);
std::unique_ptr<WidgetBinding> BindComboBox(ui::Control& control, QWidget& parent);
std::unique_ptr<WidgetBinding> BindFloatEdit(ui::Control& control, QWidget& parent);
std::unique_ptr<WidgetBinding> BindUpDown(ui::Control& control, QWidget& parent);
std::unique_ptr<WidgetBinding> BindPaintBox(ui::Control& control, QWidget& parent);

}  // namespace pawnsmith::qt
