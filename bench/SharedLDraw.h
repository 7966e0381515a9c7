#pragma once
// The library the benchmarks measure on: ../shared/ldraw, or $PAWNSMITH_SHARED_LDRAW. A fresh
// clone has none, and then there is nothing to measure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace pawnsmith::bench {

// The library's folder; empty without one, and then the program says so.
inline std::filesystem::path SharedLDrawFolder() {
  std::filesystem::path folder = PAWNSMITH_SHARED_LDRAW;
  if (const char* env = std::getenv("PAWNSMITH_SHARED_LDRAW"); env && *env) folder = env;
  std::error_code ec;
  if (std::filesystem::exists(folder / "parts.lst", ec)) return std::filesystem::canonical(folder, ec);
  std::printf("the LDraw library ../shared/ldraw is absent (a fresh clone has none): nothing to measure\n");
  return {};
}

// Runs the benchmarks registered so far with the command line's options; main's exit code.
inline int RunRegisteredBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace pawnsmith::bench
