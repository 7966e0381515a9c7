#pragma once
// Messages about the files a reference arrived through.
#include <span>
#include <string>
#include <string_view>

namespace pawnsmith {

struct ReferenceChain;

// "The part file A.DAT references itself (A.DAT -> B.DAT -> A.DAT)": the loop from where
// fileName first entered the chain.
std::string DescribeSelfReference(const ReferenceChain& chain, std::string_view fileName);
// The same from the names of the files, outermost first.
std::string DescribeSelfReference(std::span<const std::string_view> files, std::string_view fileName);

// "S\3626BS01.DAT" and "S/3626BS01.DAT" name the same file.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace pawnsmith
