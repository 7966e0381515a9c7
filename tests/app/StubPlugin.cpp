// A stand-in for the plug-in with the same two exports, for testing the host's side without a
// dialog. What it does depends on the host's text: "cancel" anywhere hands it back unchanged,
// "fail" anywhere ends without calling back, anything else comes back with one line appended
// (as "Create" appends the figure). "lock" anywhere makes the file named by the second text
// read-only meanwhile, as a user might while the dialog is open. Each activation adds a line to the file that
// PAWNSMITH_STUB_LOG names, if set, so that a test can tell the dialog was never reached.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plugin/PluginExports.h"

extern "C" {

PAWNSMITH_EXPORT void PAWNSMITH_STDCALL Plugin_Info(std::uint32_t typeCode, char* buffer, std::uint32_t) {
  const std::string text = (typeCode & 0xFF) == 1 ? "Stub" : (typeCode & 0xFF) == 2 ? "0.1" : "stub";
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
}

PAWNSMITH_EXPORT void PAWNSMITH_STDCALL ProcessText(const char* hostText, const char* secondText, std::uint32_t,
                                                    std::uint32_t, std::uint32_t, std::uint32_t,
                                                    ReturnTextProc returnText) {
  if (const char* log = std::getenv("PAWNSMITH_STUB_LOG")) {
    if (std::FILE* file = std::fopen(log, "ab")) {
      std::fputs("ProcessText\n", file);
      std::fclose(file);
    }
  }
  std::string text = hostText ? hostText : "";
  if (text.find("fail") != std::string::npos) return;
  if (text.find("lock") != std::string::npos && secondText) {
    std::error_code ignored;
    std::filesystem::permissions(secondText, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove, ignored);
  }
  if (text.find("cancel") == std::string::npos) text += "\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1  STUB.DAT\r\n";
  returnText(text.c_str(), secondText ? secondText : "");
}

}  // extern "C"
