#include "platform/files/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Errors.h"

namespace pawnsmith::platform {

void RenameReplacing(const std::string& from, const std::string& to) {
  // POSIX rename replaces an existing target atomically.
  if (std::rename(from.c_str(), to.c_str()) != 0)
    throw EInOutError("Cannot rename " + from + " to " + to + ": " + std::strerror(errno));
}

}  // namespace pawnsmith::platform
