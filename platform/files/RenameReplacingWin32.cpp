#include "platform/files/ReplaceFile.h"

#include <windows.h>

#include "base/Errors.h"

namespace pawnsmith::platform {

void RenameReplacing(const std::string& from, const std::string& to) {
  // The C library's rename refuses an existing target on Windows; MoveFileEx replaces it.
  // The ANSI form keeps the names in the system code page.
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    throw EInOutError("Cannot rename " + from + " to " + to + " (error " +
                      std::to_string(GetLastError()) + ")");
}

}  // namespace pawnsmith::platform
