/*
 * Asks Windows for the executable's path and keeps everything up to and including the last
 * separator.
 */
#include "platform/files/ProgramFolder.h"

#include <windows.h>

#include <vector>

#include "base/Errors.h"

namespace pawnsmith::platform {

std::string ProgramFolder() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    // NULL: the executable that started the process, not the plug-in DLL.
    const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) throw EInOutError("Cannot find the program's folder (error " +
                                  std::to_string(GetLastError()) + ")");
    // A path that does not fit is cut and reported with the full buffer size, so only a smaller
    // count is complete; otherwise the buffer doubles.
    if (n < buffer.size()) {
      std::string path(buffer.data(), n);
      return path.substr(0, path.find_last_of("\\/") + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace pawnsmith::platform
