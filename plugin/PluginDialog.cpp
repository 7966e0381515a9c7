#include "plugin/PluginDialog.h"

#include <cstdio>

namespace pawnsmith {

std::unique_ptr<ActivationDialog> CreatePluginDialog() { return nullptr; }

void ReportPluginError(const std::string& message) {
  std::fprintf(stderr, "Pawnsmith: %s\n", message.c_str());
}

}  // namespace pawnsmith
