#include "plugin/PluginUserInterface.h"

#include "platform/ui/Application.h"

#if defined(PAWNSMITH_WITH_QT)
#include "platform/qt/QtApplication.h"
#endif

namespace pawnsmith {

std::unique_ptr<ui::Application> CreatePluginUserInterface() {
#if defined(PAWNSMITH_WITH_QT)
  return std::make_unique<qt::QtApplication>();
#else
  return nullptr;
#endif
}

}  // namespace pawnsmith
