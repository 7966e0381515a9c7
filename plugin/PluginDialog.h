#pragma once
// The dialog an activation of the loaded plug-in shows, on the platform's user interface.
#include <memory>
#include <string>

#include "dialog/MinifigWindow.h"
#include "plugin/Activation.h"

namespace pawnsmith {

// The minifigure dialog on the given application, with its settings from sources.
std::unique_ptr<ActivationDialog> CreateMinifigDialog(ui::Application& application,
                                                      ConfigurationSourcesFactory sources);

// The minifigure dialog on the current application, with the host's settings. Where no user
// interface is installed it runs headless with nobody to use it: the dialog closes as by its
// close box, so the host gets its text back unchanged, and its messages go to stderr.
std::unique_ptr<ActivationDialog> CreatePluginDialog();

// Shows an error that ended an activation: in a message box on the current application, or on
// stderr without one. Never throws.
void ReportPluginError(const std::string& message);

}  // namespace pawnsmith
