// Start-up classifies every line of the library's parts.lst (18,000 lines, one lookup each)
// against MiniPart.ini; this must stay well below what a user notices when the dialog opens.
// Measured with a synthetic configuration and with the shipped, generated catalogue.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "config/IniFile.h"
#include "catalogue/read/PartCatalogue.h"
#include "platform/files/Files.h"
#include "tests/support/SharedLDraw.h"

namespace {

// A configuration of catalogue size: a few hundred parts per section.
pawnsmith::IniFile LargeConfiguration() {
  std::string text;
  const char* sections[] = {"Hat Accessories", "Hats", "Heads", "Necks", "Torsos",
                            "Hips", "Left Legs", "Right Legs", "Shoes", "Tools"};
  std::size_t line = 0;
  for (const char* section : sections) {
    text += "[" + std::string(section) + "]\r\n";
    for (int i = 0; i < 300; ++i, line += 7) text += std::to_string(line) + "=f,0,0,0\r\n";
  }
  // Some that the parts list really holds.
  text += "[Heads]\r\n3626bp01=Y\r\n[Torsos]\r\n973=Y\r\n";
  return pawnsmith::IniFile::FromText(text);
}

// The library's parts.lst, or nothing without the library.
std::optional<std::string> LibraryPartsList() {
  const auto library = pawnsmith::test::SharedLDrawLibrary();
  if (library.empty()) return std::nullopt;
  return pawnsmith::files::ReadFileIfExists((library / "parts.lst").string());
}

void BM_LoadPartLists(benchmark::State& state) {
  const auto list = LibraryPartsList();
  if (!list) {
    state.SkipWithError(pawnsmith::test::kSharedLDrawAbsent);
    return;
  }
  const std::string& partsList = *list;
  const pawnsmith::IniFile ini = LargeConfiguration();
  for (auto _ : state) benchmark::DoNotOptimize(pawnsmith::BuildPartCatalogue(ini, partsList));
  state.SetItemsProcessed(state.iterations() * 18402);
}
BENCHMARK(BM_LoadPartLists)->Unit(benchmark::kMillisecond);

// The catalogue the plug-in ships (generated from the library: every minifigure part), with the
// whole parts.lst: the part lists' share of the dialog's start-up.
void BM_BuildShippedCatalogue(benchmark::State& state) {
  const auto list = LibraryPartsList();
  if (!list) {
    state.SkipWithError(pawnsmith::test::kSharedLDrawAbsent);
    return;
  }
  const pawnsmith::IniFile ini = pawnsmith::IniFile::Load(PAWNSMITH_SHIPPED_MINIPART);
  std::size_t entries = 0;
  for (auto _ : state) {
    const pawnsmith::PartCatalogue catalogue = pawnsmith::BuildPartCatalogue(ini, *list);
    entries = 0;
    for (const pawnsmith::PartBox& box : catalogue.Boxes) entries += box.Items.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["part entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BuildShippedCatalogue)->Unit(benchmark::kMillisecond);

void BM_ParseMiniPart(benchmark::State& state) {
  std::string large;
  for (int i = 0; i < 3000; ++i) large += std::to_string(i) + "=t,0,-2.5,0\r\n";
  large = "; comment\r\n[Tools]\r\n" + large;
  for (auto _ : state) benchmark::DoNotOptimize(pawnsmith::IniFile::FromText(large));
}
BENCHMARK(BM_ParseMiniPart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
