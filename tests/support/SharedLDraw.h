#pragma once
// Where the real LDraw library beside the checkout is, for the suites and the benchmarks alike.
#include <filesystem>

namespace pawnsmith::test {

// The LDraw library at ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW); empty when absent,
// as in a fresh clone.
std::filesystem::path SharedLDrawLibrary();

// What a test that skips or a benchmark that measures nothing says without it.
inline constexpr const char* kSharedLDrawAbsent =
    "the LDraw library ../shared/ldraw is absent (a fresh clone has none)";

}  // namespace pawnsmith::test
