#pragma once
// The user-interface backend an activation's dialog runs on: Qt on the Linux desktop. A build
// without a desktop backend has none (nullptr), and the activation then reports that its dialog
// cannot be created.
#include <memory>

namespace pawnsmith {

namespace ui {
class Application;
}

// Throws an Error when the backend cannot start (no display).
std::unique_ptr<ui::Application> CreatePluginUserInterface();

}  // namespace pawnsmith
