/*
 * Compares file names and searches the files a reference came through, to detect a loop and word
 * its message. The linked chain is flattened into a list so that both overloads share one wording.
 */
#include "ldraw/ReferenceChain.h"

#include <vector>

#include "ldraw/DATModel.h"

namespace pawnsmith {

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only separators are folded; case still counts, so "a.dat" and "A.DAT" differ.
    const char x = a[i] == '/' ? '\\' : a[i];
    const char y = b[i] == '/' ? '\\' : b[i];
    if (x != y) return false;
  }
  return true;
}

bool ReferenceChain::Contains(std::string_view fileName) const {
  for (const ReferenceChain* link = this; link; link = link->Parent.get()) {
    if (SameFileName(link->FileName, fileName)) return true;
  }
  return false;
}

std::string DescribeSelfReference(const ReferenceChain& chain, std::string_view fileName) {
  std::vector<std::string_view> names;
  for (const ReferenceChain* link = &chain; link; link = link->Parent.get()) names.push_back(link->FileName);
  // Parent links lead from the innermost file outwards, hence the reversal.
  return DescribeSelfReference(std::vector<std::string_view>(names.rbegin(), names.rend()), fileName);
}

std::string DescribeSelfReference(std::span<const std::string_view> files, std::string_view fileName) {
  // The loop starts where the file first entered, outermost.
  std::size_t first = 0;
  while (first < files.size() && !SameFileName(files[first], fileName)) ++first;
  std::string loop;
  // For files X, A, B and the name A, first is 1, giving "A -> B -> A"; a name not found gives
  // itself alone.
  for (std::size_t i = first; i < files.size(); ++i) {
    loop += files[i];
    loop += " -> ";
  }
  loop += fileName;
  return "The part file " + std::string(fileName) + " references itself (" + loop + ")";
}

}  // namespace pawnsmith
