// How long a large part holds up the dialog: rebuilding one slot's preview, headless, for the
// largest parts of the real library and for parts made of one of them placed many times (again,
// and as the first load of an activation), up to
// the 90,000 to 144,000 polygons of the largest parts of a complete library. The dialog must not
// stand still for more than half a second on any of them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "dialog/MinifigWindow.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "tests/support/SharedLDraw.h"
#include "tests/support/HostFolderSources.h"

namespace fs = std::filesystem;
using namespace pawnsmith;

namespace {

// The largest part files of the library beside the checkout, by polygons after flattening
// (pawnsmith catalogue --check lists them), and the one the placed copies are made of.
constexpr const char* kLargestParts[] = {"2748.dat", "3857.dat", "95.dat", "973psm.dat"};
constexpr const char* kRepeatedPart = "2748.dat";
// 7 copies of its 16,426 polygons are 114,982; 9 are 147,834, past the largest complete-library part.
constexpr int kCopies[] = {7, 9};

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string RepeatedName(int copies) { return "repeat" + std::to_string(copies) + ".dat"; }

// A library whose parts folder holds links to every part of the real one and the repeated
// parts; a host folder with an empty MiniPart.ini, so that the start-up stays short.
class LargePartLibrary {
public:
  explicit LargePartLibrary(const fs::path& library) {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("pawnsmith-large-" + std::to_string(random()));
    const fs::path parts = root_ / "ldraw" / "parts";
    fs::create_directories(parts);
    fs::create_directories(root_ / "ldraw" / "models");
    fs::create_directories(root_ / "host");
    for (const auto& entry : fs::directory_iterator(library))
      if (entry.path().filename() != "parts") fs::create_symlink(entry.path(), root_ / "ldraw" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(library / "parts"))
      fs::create_symlink(entry.path(), parts / entry.path().filename());
    for (const int copies : kCopies) {
      std::string text = "0 " + std::to_string(copies) + " copies of " + kRepeatedPart + "\r\n";
      for (int i = 0; i < copies; ++i)
        text += "1 16 " + std::to_string(i * 40) + " 0 0 1 0 0 0 1 0 0 0 1 " + kRepeatedPart + "\r\n";
      WriteFile(parts / RepeatedName(copies), text);
    }
    fs::create_directories(root_ / "host" / "Plugins");
    WriteFile(root_ / "host" / "Plugins" / "MiniPart.ini", "; no parts: only the previews are measured\r\n");
    WriteFile(root_ / "host" / "KVED.ini", "[TfrOptions]\r\nedLDrawDir_Text=" + (root_ / "ldraw").string() + "\r\n");
  }
  ~LargePartLibrary() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  ConfigurationSourcesFactory Sources() const { return test::HostFolderSources((root_ / "host").string() + "/"); }

private:
  fs::path root_;
};

const LargePartLibrary* library = nullptr;

void RebuildPreview(benchmark::State& state, std::string part) {
  ui::HeadlessApplication app;
  TfrmMinifig dialog(app, library->Sources());
  TDATSubPart slot;
  slot.SetSubPart(part);
  slot.Color = 4;
  scene::DummyCube& preview = *dialog.Row(SlotTorso).Preview;
  for (auto _ : state) {
    dialog.LoadSlotPreview(slot, preview);
    benchmark::DoNotOptimize(preview.Polygons().Count());
  }
  if (!app.Messages().empty()) state.SkipWithError(app.Messages().front().Text.c_str());
  state.counters["polygons"] = preview.Polygons().Count();
}

// The first load of an activation: a dialog of its own for every load, so that nothing the
// dialog may keep from one load to the next helps.
void FirstPreview(benchmark::State& state, std::string part) {
  ui::HeadlessApplication app;
  TDATSubPart slot;
  slot.SetSubPart(part);
  slot.Color = 4;
  int polygons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = std::make_unique<TfrmMinifig>(app, library->Sources());
    scene::DummyCube& preview = *dialog->Row(SlotTorso).Preview;
    state.ResumeTiming();
    dialog->LoadSlotPreview(slot, preview);
    state.PauseTiming();
    polygons = preview.Polygons().Count();
    dialog.reset();
    state.ResumeTiming();
  }
  if (!app.Messages().empty()) state.SkipWithError(app.Messages().front().Text.c_str());
  state.counters["polygons"] = polygons;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path shared = test::SharedLDrawLibrary();
  if (shared.empty()) {
    std::printf("%s: nothing to measure\n", test::kSharedLDrawAbsent);
    return 0;
  }
  const LargePartLibrary large(shared);
  library = &large;
  for (const char* part : kLargestParts)
    benchmark::RegisterBenchmark(("LargePart/" + std::string(part)).c_str(), RebuildPreview, std::string(part))
        ->Unit(benchmark::kMillisecond);
  for (const int copies : kCopies) {
    const std::string name = std::to_string(copies) + "x" + kRepeatedPart;
    benchmark::RegisterBenchmark(("LargePart/" + name).c_str(), RebuildPreview, RepeatedName(copies))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LargePart/first/" + name).c_str(), FirstPreview, RepeatedName(copies))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
