// Recognising one figure of the default parts at angles drawn from a fixed generator, as the
// dialog does for every figure of the host's text at activation: a document of a few figures
// is to open at once, so a figure is to take no more than 20 ms. And figures whose lines only
// angles fitted together give back.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "compose/editor/FigureChoices.h"
#include "compose/recognition/FigureRecognition.h"
#include "compose/editor/SplitMix.h"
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
    if (SlotHasAngleBox(slot))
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

// Old arms whose lines pin the hips and an arm only together, each fitted again alone falling
// short: 0, a tool held far out (42114c01, 65 units from the hand); 1, a hand whose arm's
// line leaves only a sliver of the hips and arm angles.
void BM_RecogniseJointlyPinned(benchmark::State& state) {
  const IniFile catalogue = IniFile::FromText(files::ReadWholeFile(PAWNSMITH_SHIPPED_MINIPART));
  struct Pose {
    std::vector<std::pair<int, std::string>> Parts;
    std::vector<std::pair<int, std::string>> Angles;
  };
  const Pose poses[] = {
      {{{SlotHat, "30380.DAT"}, {SlotTorso, "973P54.DAT"}, {SlotLeftTool, "42114C01.DAT"},
        {SlotRightTool, "3846D06.DAT"}, {SlotHips, "16709P0A.DAT"}},
       {{SlotLeftArm, "216.576"}, {SlotLeftHand, "251.887"}, {SlotLeftTool, "74.052"},
        {SlotRightArm, "55.1"}, {SlotRightHand, "169"}, {SlotHips, "301"}}},
      {{{SlotTorso, "973P9S.DAT"}, {SlotLeftTool, "55299.DAT"}, {SlotHips, ""}},
       {{SlotLeftArm, "352"}, {SlotLeftHand, "127"}, {SlotRightArm, "315"},
        {SlotRightHand, "314.5"}, {SlotHips, "139.58"}}},
  };
  const Pose& pose = poses[state.range(0)];
  FigureChoices choices = DefaultChoices();
  choices.OldParts = true;
  for (const auto& [slot, part] : pose.Parts) choices.Parts[static_cast<std::size_t>(slot)] = part;
  for (const auto& [slot, text] : pose.Angles)
    choices.Angles[static_cast<std::size_t>(slot)] = ParseAngleUnits(text).value_or(0);
  const std::string text = ChoicesText(choices, &catalogue);
  for (auto _ : state) {
    const FigureSearch search = FindFigures(text, &catalogue);
    if (search.Figures.size() != 1) state.SkipWithError("the figure was not recognised");
    benchmark::DoNotOptimize(search);
  }
}
BENCHMARK(BM_RecogniseJointlyPinned)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
