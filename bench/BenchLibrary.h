#pragma once
// Where the benchmarks find the LDraw library: ../shared/ldraw as the build saw it, or
// $PAWNSMITH_SHARED_LDRAW; empty when there is none (a fresh clone), and then a benchmark
// says so and measures nothing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace pawnsmith::bench {

inline std::filesystem::path LibraryFolder() {
  std::filesystem::path folder = PAWNSMITH_SHARED_LDRAW;
  if (const char* env = std::getenv("PAWNSMITH_SHARED_LDRAW"); env && *env) folder = env;
  std::error_code ec;
  return std::filesystem::exists(folder / "parts.lst", ec) ? std::filesystem::canonical(folder, ec)
                                                           : std::filesystem::path();
}

// The library, or empty after saying that there is nothing to measure.
inline std::filesystem::path LibraryOrSayWhy() {
  std::filesystem::path library = LibraryFolder();
  if (library.empty())
    std::printf("the LDraw library ../shared/ldraw is absent (a fresh clone has none): nothing to measure\n");
  return library;
}

}  // namespace pawnsmith::bench
