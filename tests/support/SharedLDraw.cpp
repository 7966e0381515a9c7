/*
 * Finds the LDraw library: a non-empty environment variable replaces the built-in path, and a
 * folder without parts.lst counts as absent.
 */
#include "tests/support/SharedLDraw.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace pawnsmith::test {

fs::path SharedLDrawLibrary() {
  fs::path candidate = PAWNSMITH_SHARED_LDRAW;
  if (const char* env = std::getenv("PAWNSMITH_SHARED_LDRAW"); env && *env) candidate = env;
  std::error_code ec;
  if (fs::exists(candidate / "parts.lst", ec)) return fs::canonical(candidate, ec);
  return {};
}

}  // namespace pawnsmith::test
