#pragma once
// The user-interface backend an activation's dialog runs on: Qt on the Linux desktop, plain Win32
// windows on Windows. Without one (a build without a desktop backend, or no display to show it
// on, as for wine without an X server) the result is nullptr and the dialog runs unattended: it
// closes at once as by its close box, so the host gets its text back unchanged.
#include <memory>
#include <string>

namespace pawnsmith {

namespace ui {
class Application;
}

// Why a backend could not start goes to report.
std::unique_ptr<ui::Application> CreatePluginUserInterface(void (*report)(const std::string& message));

}  // namespace pawnsmith
