#include "toolkit/win32/ErrorBoundary.h"

namespace pawnsmith::win32 {

void ReportCurrentError(ui::Application& application) noexcept {
  try {
    application.HandleException(std::current_exception());
  } catch (...) {
    // A report that fails has nobody left to report to; the form must stay usable.
  }
}

}  // namespace pawnsmith::win32
