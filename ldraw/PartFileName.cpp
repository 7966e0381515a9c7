/*
 * Strips the extension by narrowing a view of the caller's characters, which must outlive the
 * result.
 */
#include "ldraw/PartFileName.h"

#include "base/Text1252.h"

namespace pawnsmith {

namespace {
constexpr std::string_view kPartExtension = ".dat";
}  // namespace

std::string_view PartKey(std::string_view fileName) {
  // Size is tested first: for a shorter name the subtraction would wrap and substr would throw.
  if (fileName.size() > kPartExtension.size() &&
      EqualsNoCase(fileName.substr(fileName.size() - kPartExtension.size()), kPartExtension))
    fileName.remove_suffix(kPartExtension.size());
  return fileName;
}

}  // namespace pawnsmith
