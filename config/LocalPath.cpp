/*
 * Off Windows, turns backslashes into slashes and, if no such path exists, rebuilds it name by
 * name from the front, so that each directory is already corrected when the next name is looked up
 * in it. With lib/parts on disk, lib\PARTS gives lib/parts.
 */
#include "config/LocalPath.h"

#include <filesystem>
#include <system_error>

#include "config/Text1252.h"

namespace pawnsmith {

#ifdef _WIN32
std::string LocalPath(std::string_view joined) { return std::string(joined); }
#else
std::string LocalPath(std::string_view joined) {
  namespace fs = std::filesystem;
  std::string path(joined);
  for (char& c : path)
    if (c == '\\') c = '/';
  std::error_code ec;
  if (path.empty() || fs::exists(path, ec)) return path;
  // Walk the names, replacing each missing one by a sibling that differs only in case.
  std::string resolved = path.front() == '/' ? "/" : "";
  std::size_t start = path.front() == '/' ? 1 : 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    start = end + 1;
    // Doubled separators give an empty name, which is dropped here.
    if (name.empty()) continue;
    std::string candidate = resolved + name;
    if (!fs::exists(candidate, ec)) {
      for (const auto& entry : fs::directory_iterator(resolved.empty() ? "." : resolved, ec)) {
        const std::string sibling = entry.path().filename().string();
        if (EqualsNoCase(sibling, name)) {
          candidate = resolved + sibling;
          break;
        }
      }
    }
    // A name without a matching sibling stays as written, so a path comes back even for a file
    // that does not exist.
    resolved = candidate;
    if (end < path.size()) resolved += '/';
  }
  return resolved;
}
#endif

}  // namespace pawnsmith
