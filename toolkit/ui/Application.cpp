/*
 * Keeps the process's current backend and turns errors that leave a handler into a message. Guard
 * catches, HandleException shows, and ErrorMessage finds the text.
 */
#include "toolkit/ui/Application.h"

#include "base/Errors.h"

namespace pawnsmith::ui {

namespace {
Application* current = nullptr;
}

// A null pointer rethrows nothing and, like an exception not derived from std::exception, ends at
// the fixed text.
std::string ErrorMessage(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown error";
}

void Application::HandleException(std::exception_ptr error) {
  ShowMessage(ErrorMessage(error), MessageKind::Error);
}

bool Application::Guard(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    try {
      // Virtual, so a backend may report in its own way, and that may throw in turn.
      HandleException(std::current_exception());
    } catch (...) {
      // Nothing is left to report a failing report to; the form must stay usable.
    }
    return false;
  }
}

Application& Application::Current() {
  if (!current) throw Error("No user-interface backend is active");
  return *current;
}

Application* Application::CurrentOrNull() { return current; }

ApplicationScope::ApplicationScope(Application& application) : previous_(current) {
  current = &application;
}

// Scopes must end in the reverse order of their making, since each puts back the pointer it found.
ApplicationScope::~ApplicationScope() { current = previous_; }

}  // namespace pawnsmith::ui
