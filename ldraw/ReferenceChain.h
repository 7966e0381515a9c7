#pragma once
// Messages about the files a reference arrived through.
#include <string>
#include <string_view>

namespace pawnsmith {

struct ReferenceChain;

// "The part file A.DAT references itself (A.DAT -> B.DAT -> A.DAT)": the loop from where
// fileName first entered the chain.
std::string DescribeSelfReference(const ReferenceChain& chain, std::string_view fileName);

}  // namespace pawnsmith
