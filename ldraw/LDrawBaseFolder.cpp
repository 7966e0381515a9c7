/*
 * Keeps one process-wide folder string and joins it as plain text into the paths to try, so
 * modelFolder too must bring its own trailing separator.
 */
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith {

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

const std::string& LDrawBaseFolder() { return Folder(); }

void SetLDrawBaseFolder(std::string_view folder) { Folder().assign(folder); }

std::array<std::string, 3> ReferenceSearchPaths(const std::string& modelFolder, const std::string& name) {
  const std::string& base = LDrawBaseFolder();
  return {modelFolder + name, base + "PARTS\\" + name, base + "P\\" + name};
}

}  // namespace pawnsmith
