/*
 * Shows a form as a dialog and keeps the two in step in both directions. The constructor binds
 * each control to a widget, copies the form's caption, size and stacking, and then installs a
 * change hook through which later changes of the form reach MirrorForm. The other way, the user's
 * resizing and closing go from the Qt events to the form. The dialog ends once the form reports a
 * modal result.
 */
#include "toolkit/qt/FormWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QPushButton>
#include <QScreen>

#include "toolkit/qt/Cp1252.h"
#include "toolkit/ui/Control.h"

namespace pawnsmith::qt {

namespace {

// A dialog frame with a title and no title-bar buttons, fixed unless the form may be resized;
// the window manager's own way of closing a window still closes it with Cancel.
Qt::WindowFlags FrameFlags(const ui::Form& form) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (!form.Resizable()) flags |= Qt::MSWindowsFixedSizeDialogHint;
  return flags;
}

}  // namespace

FormWindow::FormWindow(ui::Form& form, QWidget* parent) : QDialog(parent, FrameFlags(form)), form_(form) {
  setObjectName(QString::fromStdString(form.Name()));
  setModal(true);
  setSizeGripEnabled(false);  // a grip in the corner would cover the controls there
  for (ui::Control* control : form_.Controls()) {
    auto binding = BindControl(*control, *this);
    // A control without a binding gets no widget: WidgetOf gives nullptr for it and Restack passes
    // over it.
    if (!binding) continue;
    byControl_[control] = binding.get();
    bindings_.push_back(std::move(binding));
  }
  for (const auto& binding : bindings_) binding->Attach();
  MirrorForm(ui::Aspect::Caption);
  MirrorForm(ui::Aspect::Bounds);
  Restack();
  form_.SetChangeHook([this](ui::Form&, ui::Aspect aspect) { MirrorForm(aspect); });
}

FormWindow::~FormWindow() {
  // The hook captures this, so it comes off before the teardown; a later change of the form would
  // otherwise call into a destroyed window.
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
  // On a 1920x1040 area at the origin the centre is (959, 519), so a 400x300 window goes to (759,
  // 369).
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void FormWindow::MirrorForm(ui::Aspect aspect) {
  switch (aspect) {
    case ui::Aspect::Caption:
      setWindowTitle(FromCp1252(form_.Caption()));
      break;
    case ui::Aspect::Bounds:
      if (form_.Resizable()) {
        setMinimumSize(form_.MinClientWidth(), form_.MinClientHeight());
        // Lifts the upper limit that setFixedSize leaves behind if the form was fixed before.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (size() != QSize(form_.ClientWidth(), form_.ClientHeight())) resize(form_.ClientWidth(), form_.ClientHeight());
      } else {
        setFixedSize(form_.ClientWidth(), form_.ClientHeight());
      }
      break;
    case ui::Aspect::Layout:
      Restack();
      break;
    case ui::Aspect::ModalResult:
      // None is ignored, so clearing the result does not end the dialog.
      if (form_.GetModalResult() != ui::ModalResult::None) done(static_cast<int>(form_.GetModalResult()));
      break;
    default:
      break;
  }
}

void FormWindow::Restack() {
  // Each raise puts a widget above its siblings, so the last control in the form's order ends on
  // top.
  for (ui::Control* control : form_.Controls())
    if (QWidget* widget = WidgetOf(*control)) widget->raise();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const QSize formSize(form_.ClientWidth(), form_.ClientHeight());
  // Equal sizes end the exchange: the resize below brings another event, which stops here.
  if (size() == formSize) return;
  // The window's first size is the platform's (under X a pixel wider than asked, at times): the
  // form's stands. Later sizes are the user's.
  if (form_.Resizable() && event->oldSize().isValid())
    form_.UserResize(width(), height());
  else
    resize(formSize);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // A result that is already set stands.
  if (form_.GetModalResult() == ui::ModalResult::None) form_.UserClose();
  event->accept();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // QDialog's own handler would reject on Escape and could click a default button on Enter, so
  // these keys must not reach it.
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
