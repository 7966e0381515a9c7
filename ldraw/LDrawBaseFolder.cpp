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

}  // namespace pawnsmith
