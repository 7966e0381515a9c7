/*
 * Shows a form model as a fixed-size modal dialog and keeps the two in step. The constructor binds
 * the form's controls to child widgets, attaches the bindings, then copies the form's caption,
 * size and stacking order; after that the form's change hook drives MirrorForm. Closing runs both
 * ways: a modal result set on the form ends the dialog, and a close by the window manager is
 * passed to the form first. The form is held by reference and must outlive the window.
 */
#include "toolkit/qt/FormWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "toolkit/qt/Cp1252.h"
#include "toolkit/ui/Control.h"

namespace pawnsmith::qt {

FormWindow::FormWindow(ui::Form& form, QWidget* parent)
    // A fixed dialog frame with a title and no title-bar buttons; the window manager's own way
    // of closing a window still closes it with Cancel.
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      form_(form) {
  setObjectName(QString::fromStdString(form.Name()));
  setModal(true);
  setSizeGripEnabled(false);
  for (ui::Control* control : form_.Controls()) {
    auto binding = BindControl(*control, *this);
    if (!binding) continue;
    byControl_[control] = binding.get();
    bindings_.push_back(std::move(binding));
  }
  // Attaching waits until the widgets exist and byControl_ is filled, so WidgetOf already answers
  // for bound controls when the first changes are mirrored.
  for (const auto& binding : bindings_) binding->Attach();
  MirrorForm(ui::Aspect::Caption);
  MirrorForm(ui::Aspect::Bounds);
  Restack();
  form_.SetChangeHook([this](ui::Form&, ui::Aspect aspect) { MirrorForm(aspect); });
}

FormWindow::~FormWindow() {
  // The hook captures this, so it must go before the window does. The bindings follow while the
  // child widgets still exist, because a binding may reach into its widget as it ends
  // (PaintBoxBinding resets the mouse handler there); QDialog's base destructor deletes the
  // widgets later.
  form_.SetChangeHook({});
  bindings_.clear();
}

QWidget* FormWindow::WidgetOf(const ui::Control& control) const {
  const auto it = byControl_.find(&control);
  return it == byControl_.end() ? nullptr : &it->second->Widget();
}

void FormWindow::CenterOnScreen() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // On a 1920 x 1040 area at the origin the centre is (959, 519), so a 400 x 300 window moves to
  // (759, 369).
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void FormWindow::MirrorForm(ui::Aspect aspect) {
  switch (aspect) {
    case ui::Aspect::Caption:
      setWindowTitle(FromCp1252(form_.Caption()));
      break;
    case ui::Aspect::Bounds:
      setFixedSize(form_.ClientWidth(), form_.ClientHeight());
      break;
    case ui::Aspect::Layout:
      Restack();
      break;
    case ui::Aspect::ModalResult:
      // None is passed over, so clearing the result does not end the dialog.
      if (form_.GetModalResult() != ui::ModalResult::None) done(static_cast<int>(form_.GetModalResult()));
      break;
    default:
      break;
  }
}

// raise() puts a widget above its siblings, so walking the list in order leaves the last control
// on top.
void FormWindow::Restack() {
  for (ui::Control* control : form_.Controls())
    if (QWidget* widget = WidgetOf(*control)) widget->raise();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // A form that already has a result keeps it.
  if (form_.GetModalResult() == ui::ModalResult::None) form_.UserClose();
  event->accept();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // Both keys are handled here because QDialog's own handler would reject the dialog on Escape and
  // could press a default button on Enter.
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace pawnsmith::qt
