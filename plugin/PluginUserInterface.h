#pragma once
// The user-interface backend an activation's dialog runs on: Qt on the Linux desktop, plain Win32
// windows on Windows, each with the offscreen canvas that draws the part lists' pictures made the
// current picture renderer. Without one (a build without a desktop backend, or no display to show
// it on, as for wine without an X server) the result is nullptr and the dialog runs unattended:
// it closes at once as by its close box, so the host gets its text back unchanged.
#include <memory>
#include <optional>
#include <string>

#include "scene/offscreen/PictureRenderer.h"
#include "toolkit/ui/Application.h"

namespace pawnsmith {

// The application and its picture renderer, current for the object's lifetime; the renderer
// goes before the application it may need.
class PluginUserInterface {
public:
  PluginUserInterface(std::unique_ptr<ui::Application> application, std::unique_ptr<offscreen::PictureRenderer> pictures);
  ~PluginUserInterface();
  PluginUserInterface(const PluginUserInterface&) = delete;
  PluginUserInterface& operator=(const PluginUserInterface&) = delete;

  ui::Application& Application() const { return *application_; }

private:
  std::unique_ptr<ui::Application> application_;
  std::unique_ptr<offscreen::PictureRenderer> pictures_;
  std::optional<offscreen::PictureRendererScope> current_;
};

// Why a backend could not start goes to report.
std::unique_ptr<PluginUserInterface> CreatePluginUserInterface(void (*report)(const std::string& message));

}  // namespace pawnsmith
