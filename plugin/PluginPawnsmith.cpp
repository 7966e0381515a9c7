// The plug-in's two exports: a thin shell around the descriptor table and the activation.
#include "plugin/Activation.h"
#include "plugin/PluginDialog.h"
#include "plugin/PluginExports.h"
#include "plugin/PluginInfo.h"

extern "C" {

PAWNSMITH_EXPORT void PAWNSMITH_STDCALL Plugin_Info(std::uint32_t typeCode, char* buffer,
                                                    std::uint32_t maxLength) {
  pawnsmith::CopyPluginDescriptor(static_cast<std::uint8_t>(typeCode & 0xFF), buffer,
                                  static_cast<std::uint8_t>(maxLength & 0xFF));
}

PAWNSMITH_EXPORT void PAWNSMITH_STDCALL ProcessText(const char* hostText, const char* secondText,
                                                    std::uint32_t, std::uint32_t, std::uint32_t,
                                                    std::uint32_t, ReturnTextProc returnText) {
  pawnsmith::RunActivation(
      hostText, secondText, pawnsmith::CreatePluginDialog,
      [returnText](const char* text, const char* second) {
        if (returnText) returnText(text, second);
      },
      pawnsmith::ReportPluginError);
}

}  // extern "C"
