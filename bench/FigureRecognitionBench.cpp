// Recognising one figure of the default parts at angles drawn from a fixed generator, as the
// dialog does for every figure of the host's text at activation: a document of a few figures
// is to open at once, so a figure is to take no more than 20 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "compose/FigureChoices.h"
#include "compose/FigureRecognition.h"
#include "compose/SplitMix.h"
#include "config/IniFile.h"
#include "platform/files/Files.h"

namespace {

using namespace pawnsmith;

// Angles of up to three decimals, as a user types them.
constexpr std::uint64_t kAngleSteps = 360 * 1000;
constexpr std::int64_t kUnitsPerStep = kAngleUnitsPerDegree / 1000;

// The default parts, or with the second argument 1 the old arms, which pin the hips less.
void BM_RecogniseFigure(benchmark::State& state) {
  const IniFile catalogue = IniFile::FromText(files::ReadWholeFile(PAWNSMITH_SHIPPED_MINIPART));
  SplitMix random(static_cast<std::uint64_t>(state.range(0)));
  FigureChoices choices = DefaultChoices();
  choices.OldParts = state.range(1) != 0;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (slot != SlotNeckwear && slot != SlotTorso)
      choices.Angles[static_cast<std::size_t>(slot)] =
          static_cast<std::int64_t>(random.Below(kAngleSteps)) * kUnitsPerStep;
  const std::string text = ChoicesText(choices, &catalogue);
  for (auto _ : state) {
    const FigureSearch search = FindFigures(text, &catalogue);
    if (search.Figures.size() != 1) state.SkipWithError("the figure was not recognised");
    benchmark::DoNotOptimize(search);
  }
}
BENCHMARK(BM_RecogniseFigure)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
