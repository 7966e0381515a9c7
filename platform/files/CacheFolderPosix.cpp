// The user's cache folder by the XDG base directory rules.
#include <cstdlib>

#include "platform/files/CacheFolder.h"

namespace pawnsmith::files {

std::string UserCacheFolder() {
  // The rules ignore a relative XDG_CACHE_HOME.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/pawnsmith";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.cache/pawnsmith";
  return {};
}

}  // namespace pawnsmith::files
