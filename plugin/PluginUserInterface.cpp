// The platform's backend and list-picture canvas, made for one activation.
#include "plugin/PluginUserInterface.h"

#if defined(PAWNSMITH_WITH_QT)
#include "scene/offscreen/QtCanvas.h"
#include "toolkit/qt/QtApplication.h"
#elif defined(PAWNSMITH_WITH_WIN32)
#include "scene/offscreen/WglCanvas.h"
#include "toolkit/win32/Win32Application.h"
#endif

namespace pawnsmith {

PluginUserInterface::PluginUserInterface(std::unique_ptr<ui::Application> application,
                                         std::unique_ptr<offscreen::PictureRenderer> pictures)
    : application_(std::move(application)), pictures_(std::move(pictures)) {
  // The scope is built from the member, because the parameter of the same purpose was emptied by
  // the move above. Without a renderer no scope is opened.
  if (pictures_) current_.emplace(*pictures_);
}

// The scope ends while its renderer still exists, then the renderer goes; application_ is
// destroyed only after this body, as a member. Reordering these steps would leave the scope or the
// renderer referring to something already gone.
PluginUserInterface::~PluginUserInterface() {
  current_.reset();
  pictures_.reset();
}

std::unique_ptr<PluginUserInterface> CreatePluginUserInterface(void (*report)(const std::string& message)) {
#if defined(PAWNSMITH_WITH_QT)
  try {
    auto application = std::make_unique<qt::QtApplication>();
    return std::make_unique<PluginUserInterface>(std::move(application), std::make_unique<offscreen::QtCanvas>());
  } catch (const std::exception& e) {
    report(e.what());
  }
#elif defined(PAWNSMITH_WITH_WIN32)
  try {
    auto application = std::make_unique<win32::Win32Application>();
    // The canvas is made from the application before ownership moves on; moving the unique_ptr
    // leaves the object where it is, so the reference stays good.
    auto pictures = std::make_unique<offscreen::WglCanvas>(*application);
    return std::make_unique<PluginUserInterface>(std::move(application), std::move(pictures));
  } catch (const std::exception& e) {
    report(e.what());
  }
#else
  (void)report;
#endif
  // Reached without a backend or after a reported std::exception; anything else thrown passes to
  // the caller.
  return nullptr;
}

}  // namespace pawnsmith
