#pragma once
// The library the benchmarks measure on: ../shared/ldraw, or $PAWNSMITH_SHARED_LDRAW. A fresh
// clone has none, and then there is nothing to measure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/SharedLDraw.h"

namespace pawnsmith::bench {

// The library's folder; empty without one, and then the program says so.
inline std::filesystem::path SharedLDrawFolder() {
  std::filesystem::path folder = test::SharedLDrawLibrary();
  if (folder.empty()) std::printf("%s: nothing to measure\n", test::kSharedLDrawAbsent);
  return folder;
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
