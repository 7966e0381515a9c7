#include "plugin/PluginUserInterface.h"

#include "platform/ui/Application.h"

#if defined(PAWNSMITH_WITH_QT)
#include "platform/qt/QtApplication.h"
#endif

namespace pawnsmith {

std::unique_ptr<ui::Application> CreatePluginUserInterface(void (*report)(const std::string& message)) {
#if defined(PAWNSMITH_WITH_QT)
  try {
    return std::make_unique<qt::QtApplication>();
  } catch (const std::exception& e) {
    report(e.what());
  }
#else
  (void)report;
#endif
  return nullptr;
}

}  // namespace pawnsmith
