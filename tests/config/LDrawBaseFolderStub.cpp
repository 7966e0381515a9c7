// Stands in for the LDraw module's process-wide folder until that module is built.
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith {
namespace {
std::string folder;
}
const std::string& LDrawBaseFolder() { return folder; }
void SetLDrawBaseFolder(std::string_view value) { folder = value; }
}  // namespace pawnsmith
