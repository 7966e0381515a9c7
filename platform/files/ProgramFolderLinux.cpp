/*
 * Resolves the /proc/self/exe link and cuts the result after its last slash, keeping the slash.
 */
#include "platform/files/ProgramFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/Errors.h"

namespace pawnsmith::platform {

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0)
      throw EInOutError(std::string("Cannot find the program's folder: ") + std::strerror(errno));
    // readlink cuts a long path silently, so a completely filled buffer counts as cut and is
    // doubled for another try.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      std::string path(buffer.data(), static_cast<std::size_t>(n));
      return path.substr(0, path.rfind('/') + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace pawnsmith::platform
