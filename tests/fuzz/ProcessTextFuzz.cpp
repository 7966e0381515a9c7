// The plug-in's ProcessText with any host text, as a host without a user interface calls it:
// the dialog runs unattended, closes as by its close box, and the host gets its own text back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "plugin/PluginExports.h"
#include "tests/fuzz/FuzzCheck.h"

// The export, compiled into this program from the plug-in's own source.
extern "C" void PAWNSMITH_STDCALL ProcessText(const char* hostText, const char* secondText,
                                              std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t, ReturnTextProc returnText);

namespace {

std::optional<std::string> returned;

void PAWNSMITH_STDCALL ReturnText(const char* text, const char*) {
  returned = text ? std::string(text) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nothing of this machine's settings may point the dialog at a library or a display.
  unsetenv("LDRAWDIR");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The host passes a C string, so the text ends at the first NUL.
  const std::string hostText(reinterpret_cast<const char*>(data), size);
  returned.reset();
  ProcessText(hostText.c_str(), "", 0, 0, 0, 0, ReturnText);
  pawnsmith::fuzz::Check(returned.has_value(), "the host got no text back", hostText);
  if (*returned != hostText.c_str())
    pawnsmith::fuzz::Fail("the host's text came back changed", hostText + "\n" + *returned);
  return 0;
}
