#include "ldraw/ReferenceChain.h"

#include <vector>

#include "ldraw/DATModel.h"

namespace pawnsmith {

namespace {

// "S\3626BS01.DAT" and "S/3626BS01.DAT" name the same file.
bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] == '/' ? '\\' : a[i];
    const char y = b[i] == '/' ? '\\' : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool ReferenceChain::Contains(std::string_view fileName) const {
  for (const ReferenceChain* link = this; link; link = link->Parent.get()) {
    if (SameFileName(link->FileName, fileName)) return true;
  }
  return false;
}

std::string DescribeSelfReference(const ReferenceChain& chain, std::string_view fileName) {
  std::vector<const std::string*> names;  // innermost first
  for (const ReferenceChain* link = &chain; link; link = link->Parent.get()) names.push_back(&link->FileName);
  std::size_t first = names.size();
  for (std::size_t i = names.size(); i-- > 0;) {
    if (SameFileName(*names[i], fileName)) {
      first = i;
      break;
    }
  }
  // The loop starts where the file first entered, outermost.
  std::string loop;
  for (std::size_t i = first + 1; i-- > 0;) {
    loop += *names[i];
    loop += " -> ";
  }
  loop += fileName;
  return "The part file " + std::string(fileName) + " references itself (" + loop + ")";
}

}  // namespace pawnsmith
