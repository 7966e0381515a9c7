/*
 * Starts the one desktop backend chosen at build time, Qt taking precedence over Win32, and turns
 * a failed start into a report and a null result.
 */
#include "plugin/PluginUserInterface.h"

#include "toolkit/ui/Application.h"

#if defined(PAWNSMITH_WITH_QT)
#include "toolkit/qt/QtApplication.h"
#elif defined(PAWNSMITH_WITH_WIN32)
#include "toolkit/win32/Win32Application.h"
#endif

namespace pawnsmith {

std::unique_ptr<ui::Application> CreatePluginUserInterface(void (*report)(const std::string& message)) {
#if defined(PAWNSMITH_WITH_QT)
  try {
    return std::make_unique<qt::QtApplication>();
  } catch (const std::exception& e) {
    // Other exception types are not caught here and reach the caller.
    report(e.what());
  }
#elif defined(PAWNSMITH_WITH_WIN32)
  try {
    return std::make_unique<win32::Win32Application>();
  } catch (const std::exception& e) {
    report(e.what());
  }
#else
  (void)report;
#endif
  return nullptr;
}

}  // namespace pawnsmith
