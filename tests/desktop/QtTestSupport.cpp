/*
 * Runs modal windows from within a test. ShowModal blocks, so WhenModalOpens first starts a timer
 * that fires inside the modal loop, waits for the named window and hands it to the test's
 * function; ShowAndDrive combines the two for forms. The QApplication beneath is made on first
 * use, shared by later callers and destroyed by a test environment before main returns.
 */
#include "tests/desktop/QtTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "toolkit/ui/Form.h"

namespace pawnsmith::test {

namespace {

std::unique_ptr<QApplication>& TestApplicationSlot() {
  static std::unique_ptr<QApplication> application;
  return application;
}

// Qt's own globals are gone by the time static objects are destroyed; the QApplication must go
// before main returns.
class QApplicationEnvironment : public ::testing::Environment {
public:
  void TearDown() override { TestApplicationSlot().reset(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QApplicationEnvironment);

}  // namespace

QApplication& TestQApplication() {
  // Static, because QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "pawnsmith-desktop-test";
  static char* argv[] = {name, nullptr};
  auto& application = TestApplicationSlot();
  if (!application) {
    // Belongs to someone else, so it is not stored in the slot and TearDown leaves it alone.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    application = std::make_unique<QApplication>(argc, argv);
  }
  return *application;
}

void ProcessEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qSleep(5);
  }
}

ui::ModalResult ShowAndDrive(ui::Form& form, const std::function<void(QDialog&)>& drive) {
  const QString name = QString::fromStdString(form.Name());
  WhenModalOpens(name, [&](QWidget& window) {
    auto& dialog = static_cast<QDialog&>(window);
    dialog.activateWindow();
    (void)QTest::qWaitForWindowActive(&dialog, 2000);
    drive(dialog);
    // Without this the modal loop would go on after a drive that closes nothing.
    if (dialog.isVisible() && form.GetModalResult() == ui::ModalResult::None) dialog.close();
  });
  return form.ShowModal();
}

void WhenModalOpens(const QString& objectName, std::function<void(QWidget&)> act) {
  auto* poll = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, started, objectName, act = std::move(act)] {
    QWidget* top = QApplication::activeModalWidget();
    const bool found = top && top->objectName() == objectName && top->isVisible() && top->windowHandle() &&
                       top->windowHandle()->isExposed();
    // After ten seconds the timer gives up and stops without calling act.
    if (!found && started->elapsed() < 10000) return;
    // Stopped before act runs, as act may process events and the timer would fire again.
    poll->stop();
    poll->deleteLater();
    if (found) act(*top);
  });
  poll->start();
}

}  // namespace pawnsmith::test
