#pragma once
// The dialog an activation of the loaded plug-in shows, on the platform's user interface.
#include <memory>
#include <string>

#include "plugin/Activation.h"

namespace pawnsmith {

std::unique_ptr<ActivationDialog> CreatePluginDialog();

// Shows an error that ended an activation; never throws.
void ReportPluginError(const std::string& message);

}  // namespace pawnsmith
