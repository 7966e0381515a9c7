// The catalogue generator over the whole library: parts.lst, every part file's header, the
// geometry of every hand item and neckwear, LDConfig.ldr. A user runs it after each library
// update; it is to take no more than ten seconds. Each iteration starts with nothing read, as
// the command does (the folder listings of the file layer stay cached, as the system's do).
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/generate/Generator.h"
#include "tests/support/SharedLDraw.h"

namespace {

void BM_GenerateMiniPart(benchmark::State& state) {
  const std::string folder = pawnsmith::test::SharedLDrawLibrary().string();
  if (folder.empty()) {
    state.SkipWithError(pawnsmith::test::kSharedLDrawAbsent);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pawnsmith::catalogue::GenerateMiniPart(folder));
}
BENCHMARK(BM_GenerateMiniPart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
