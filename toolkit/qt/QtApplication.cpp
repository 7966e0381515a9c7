#include "toolkit/qt/QtApplication.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

#include "base/Errors.h"
#include "toolkit/qt/ColorValues.h"
#include "toolkit/qt/Cp1252.h"
#include "toolkit/qt/FormWindow.h"
#include "toolkit/ui/ColorDialog.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/PromptText.h"

namespace pawnsmith::qt {

namespace {

// The text question's width at the least: wide enough for a name of a few words beside the
// prompt's own.
constexpr int kTextDialogWidth = 400;

// Qt ends the process when its platform plug-in finds no display; say so beforehand instead.
void RequireDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const bool x11 = !qgetenv("DISPLAY").isEmpty();
  const bool wayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
  if (platform.isEmpty() && !x11 && !wayland)
    throw Error("The Pawnsmith dialog needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  if (platform.startsWith("xcb") && !x11)
    throw Error("The Pawnsmith dialog needs an X display: DISPLAY is not set");
  if (platform.startsWith("wayland") && !wayland)
    throw Error("The Pawnsmith dialog needs a Wayland display: WAYLAND_DISPLAY is not set");
  // An X server that cannot be reached ends the process inside Qt just the same.
  const bool usesX = platform.startsWith("xcb") || (platform.isEmpty() && !wayland);
  if (usesX) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reachable)
      throw Error("The Pawnsmith dialog cannot reach the X display " +
                  std::string(qgetenv("DISPLAY").constData()));
  }
}

// Exit status of a desktop that cannot start, as for any other failure of the command.
constexpr int kCannotStartStatus = 1;

// While Qt starts, a fatal message of its (a platform plug-in it cannot find or load, which Qt
// answers by aborting) is said as the dialog's own failure and ends the process with status 1;
// its other messages go where they would have gone.
QtMessageHandler startingHandler = nullptr;

void SayWhyQtCannotStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (startingHandler) startingHandler(type, context, message);
    return;
  }
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  std::fprintf(stderr, "The Pawnsmith dialog cannot start Qt: %s\n", message.toLocal8Bit().constData());
  if (!platform.isEmpty())
    std::fprintf(stderr, "QT_QPA_PLATFORM is \"%s\": set it to a platform named above, or unset it.\n",
                 platform.constData());
  std::fflush(stderr);
  std::_Exit(kCannotStartStatus);
}

}  // namespace

QtApplication::QtApplication() {
  if (QApplication::instance()) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
      throw Error("The program runs a Qt application without widgets; the dialog cannot be shown");
  } else {
    RequireDisplay();
    startingHandler = qInstallMessageHandler(SayWhyQtCannotStart);
    owned_ = std::make_unique<QApplication>(argc_, argv_);
    qInstallMessageHandler(startingHandler);
  }
  idleTimer_ = std::make_unique<QTimer>();
  idleTimer_->setInterval(0);
  QObject::connect(idleTimer_.get(), &QTimer::timeout, [this] {
    if (!RunIdleStep()) idleTimer_->stop();
  });
  postedTarget_ = std::make_unique<QObject>();
}

// A call still queued to the target is dropped with it.
QtApplication::~QtApplication() {
  postedTarget_.reset();
  idleTimer_.reset();
}

void QtApplication::IdleWorkArrived() {
  if (!idleTimer_->isActive()) idleTimer_->start();
}

void QtApplication::PostedWorkArrived() {
  QMetaObject::invokeMethod(postedTarget_.get(), [this] { RunPosted(); }, Qt::QueuedConnection);
}

QWidget* QtApplication::DialogParent() { return QApplication::activeModalWidget(); }

ui::ModalResult QtApplication::RunModal(ui::Form& form) {
  FormWindow window(form, DialogParent());
  window.CenterOnScreen();
  // Once the event loop runs, the window is on the screen.
  QTimer::singleShot(0, &window, [&form] { form.Shown(); });
  window.exec();
  return form.GetModalResult();
}

void QtApplication::ShowMessage(std::string_view text, ui::MessageKind kind) {
  const QMessageBox::Icon icon =
      kind == ui::MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information;
  QMessageBox box(icon, FromCp1252(Title()), FromCp1252(text), QMessageBox::Ok, DialogParent());
  box.setObjectName("messageBox");
  box.exec();
}

bool QtApplication::AskYesNo(std::string_view text) {
  QMessageBox box(QMessageBox::Question, FromCp1252(Title()), FromCp1252(text), QMessageBox::Yes | QMessageBox::No,
                  DialogParent());
  box.setObjectName("messageBox");
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtApplication::AskText(std::string_view prompt, std::string_view text) {
  QInputDialog box(DialogParent());
  box.setObjectName("textDialog");
  box.setWindowTitle(FromCp1252(Title()));
  box.setLabelText(FromCp1252(ui::KeepQuotedTogether(prompt)));
  // A long prompt (renaming a template with a long name) wraps at its words instead of widening
  // the dialog past its text, never inside the quoted name.
  if (auto* label = box.findChild<QLabel*>()) label->setWordWrap(true);
  box.setTextValue(FromCp1252(text));
  box.setMinimumWidth(kTextDialogWidth);
  box.adjustSize();
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return ToCp1252(box.textValue());
}

void QtApplication::ShowPendingChanges() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool QtApplication::ExecuteColorDialog(ui::ColorDialog& dialog) {
  QColorDialog chooser(DialogParent());
  chooser.setObjectName("colorDialog");
  chooser.setCurrentColor(ToQColor(dialog.Color()));
  if (chooser.exec() != QDialog::Accepted) return false;
  dialog.SetColor(FromQColor(chooser.selectedColor()));
  return true;
}

}  // namespace pawnsmith::qt
