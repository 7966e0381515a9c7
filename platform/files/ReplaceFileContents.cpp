/*
 * Writes the bytes to a neighbour named path plus ".new", closes it, and only then renames it over
 * path. Every failure goes through one lambda that removes the neighbour and builds the exception.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/Errors.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith::platform {

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".new";
  auto fail = [&](const std::string& reason) {
    std::remove(temporary.c_str());
    return EInOutError("Cannot save " + path + ": " + reason);
  };
  errno = 0;
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) throw fail(std::string("cannot create ") + temporary + " (" + std::strerror(errno) + ")");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Kept before fclose can change errno; when it is zero, the message takes the errno current
  // after closing.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed)
    throw fail(std::string("cannot write ") + temporary + " (" +
               std::strerror(writeError ? writeError : errno) + ")");
  try {
    RenameReplacing(temporary, path);
  } catch (const EInOutError& e) {
    throw fail(e.what());
  }
}

}  // namespace pawnsmith::platform
