// The plug-in's two exports: a thin shell around the descriptor table and the activation.
#include "plugin/Activation.h"
#include "plugin/PluginDialog.h"
#include "plugin/PluginExports.h"
#include "plugin/PluginInfo.h"
#include "plugin/PluginUserInterface.h"

#include <memory>
#include <optional>

#include "platform/fpu/ExtendedPrecision.h"
#include "toolkit/ui/Application.h"

extern "C" {

PAWNSMITH_EXPORT void PAWNSMITH_STDCALL Plugin_Info(std::uint32_t typeCode, char* buffer,
                                                    std::uint32_t maxLength) {
  pawnsmith::CopyPluginDescriptor(static_cast<std::uint8_t>(typeCode & 0xFF), buffer,
                                  static_cast<std::uint8_t>(maxLength & 0xFF));
}

PAWNSMITH_EXPORT void PAWNSMITH_STDCALL ProcessText(const char* hostText, const char* secondText,
                                                    std::uint32_t, std::uint32_t, std::uint32_t,
                                                    std::uint32_t, ReturnTextProc returnText) {
  // The figure's arithmetic runs at full extended precision whatever the host has set.
  const pawnsmith::platform::ExtendedPrecisionScope precision;
  // The dialog's user interface lives exactly as long as the activation; a host that runs its own
  // Qt application lends it to the dialog.
  std::unique_ptr<pawnsmith::PluginUserInterface> userInterface;
  try {
    userInterface = pawnsmith::CreatePluginUserInterface(pawnsmith::ReportPluginError);
  } catch (...) {
    // Nothing of the plug-in may unwind into the host; the dialog then runs unattended.
  }
  std::optional<pawnsmith::ui::ApplicationScope> current;
  if (userInterface) current.emplace(userInterface->Application());
  pawnsmith::RunActivation(
      hostText, secondText, pawnsmith::CreatePluginDialog,
      [returnText](const char* text, const char* second) {
        if (returnText) returnText(text, second);
      },
      pawnsmith::ReportPluginError);
}

}  // extern "C"
