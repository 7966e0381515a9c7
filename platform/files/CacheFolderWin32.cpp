// The user's cache folder on Windows: the local (not roaming) application data.
#include <cstdlib>

#include "platform/files/CacheFolder.h"

namespace pawnsmith::files {

std::string UserCacheFolder() {
  const char* local = std::getenv("LOCALAPPDATA");
  if (local && local[0] != '\0') return std::string(local) + "\\Pawnsmith";
  return {};
}

}  // namespace pawnsmith::files
