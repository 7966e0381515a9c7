#pragma once
// Driving Qt dialogs from a test as a user would: the test's QApplication on the virtual display,
// and a way to act on a modal window once it shows (the modal loop has the call stack meanwhile).
#include <QDialog>
#include <QString>
#include <functional>

class QApplication;
class QWidget;

namespace pawnsmith::ui {
class Form;
enum class ModalResult : int;
}  // namespace pawnsmith::ui

namespace pawnsmith::test {

// The process's QApplication (made on first use; needs EnsureTestDisplay() first).
QApplication& TestQApplication();

// Runs the form modally and calls drive with its window once the window is shown and active.
// A window that drive leaves open is closed by its close box afterwards, so that a failing test
// never hangs. Returns the form's modal result.
ui::ModalResult ShowAndDrive(ui::Form& form, const std::function<void(QDialog&)>& drive);

// Calls act once a modal window of that object name is on top (message box: "messageBox",
// colour chooser: "colorDialog"); call it before the action that opens the window. Gives up after
// ten seconds.
void WhenModalOpens(const QString& objectName, std::function<void(QWidget&)> act);

// Lets queued events (paints, timers, deferred clicks) run for a while.
void ProcessEventsFor(int milliseconds);

}  // namespace pawnsmith::test
