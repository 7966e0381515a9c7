// The dialog's two costly moments, headless on the real library: the whole start-up, with the
// shipped MiniPart.ini and with a catalogue of every minifigure part in parts.lst, beside its
// floor, and rebuilding
// one slot's preview for the heaviest minifigure parts, chosen for the first time in the
// activation (cold) and chosen again (its files read already); and the figure strip: a random
// figure shown in every box and preview, and the document's figures found as the dialog opens. Runs against ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW); without
// it there is nothing to measure and the program says so.
#include <benchmark/benchmark.h>


#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/MinifigWindow.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "bench/PlainFlatten.h"
#include "bench/SharedLDraw.h"
#include "tests/support/HostFolderSources.h"

namespace fs = std::filesystem;
using namespace pawnsmith;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A catalogue as a user would keep it: every minifigure part of parts.lst in its section, with
// placement instructions for the attachments, a colour list and colour defaults.
std::string RealisticMiniPart(const std::string& partsList) {
  struct Rule {
    const char* Prefix;
    const char* Section;
    const char* Value;
  };
  const std::vector<Rule> rules = {
      {"Minifig Helmet Visor", "Hat Accessories", "v,-22.5,-10.5"},
      {"Minifig Plume", "Hat Accessories", "f,0,-2,0"},
      {"Minifig Helmet Modern", "Hats", "v,-22,-9"},
      {"Minifig Helmet Castle", "Hats", "f,0,-24,0"},
      {"Minifig Helmet", "Hats", "Y"},
      {"Minifig Hat", "Hats", "Y"},
      {"Minifig Cap", "Hats", "Y"},
      {"Minifig Hair", "Hats", "Y"},
      {"Minifig Headdress", "Hats", "Y"},
      {"Minifig Head", "Heads", "Y"},
      {"Minifig Torso", "Torsos", "Y"},
      {"Minifig Hips", "Hips", "Y"},
      {"Minifig Leg Left", "Left Legs", "Y"},
      {"Minifig Leg Right", "Right Legs", "Y"},
      {"Minifig Flipper", "Shoes", "Y"},
      {"Minifig Ski", "Shoes", "Y"},
      {"Minifig Cape", "Necks", "tn,0,1,0"},
      {"Minifig Airtanks", "Necks", "th,0,-2,0"},
      {"Minifig Epaulette", "Necks", "th,0,-1,0"},
      {"Minifig Tool", "Tools", "t,0,0,0"},
      {"Minifig Sword", "Tools", "x,90"},
      {"Minifig Gun", "Tools", "rx,30"},
      {"Minifig Axe", "Tools", "x,90"},
      {"Minifig Cup", "Tools", "t,0,0,0"},
      {"Minifig Shield", "Tools", "y,90"},
      {"Minifig Lightsaber", "Tools", "rx,30"},
  };
  std::vector<std::string> sections = {"Hat Accessories", "Hats", "Heads", "Torsos", "Hips", "Left Legs",
                                       "Right Legs", "Shoes", "Necks", "Tools"};
  std::vector<std::string> bodies(sections.size());
  std::istringstream lines(partsList);
  for (std::string line; std::getline(lines, line);) {
    const auto dat = line.find(".DAT");
    if (dat == std::string::npos) continue;
    const std::string file = line.substr(0, dat);
    std::string description = line.substr(dat + 4);
    description.erase(0, description.find_first_not_of(" \t"));
    for (const Rule& rule : rules) {
      if (!StartsWith(description, rule.Prefix)) continue;
      for (std::size_t s = 0; s < sections.size(); ++s)
        if (sections[s] == rule.Section) bodies[s] += file + "=" + rule.Value + "\r\n";
      break;
    }
  }
  std::string text = "; Pawnsmith catalogue\r\n";
  for (std::size_t s = 0; s < sections.size(); ++s) text += "\r\n[" + sections[s] + "]\r\n" + bodies[s];
  text += "\r\n[Colors]\r\n";
  for (int color = 0; color < 120; ++color) text += std::to_string(color) + "=Colour " + std::to_string(color) + "\r\n";
  text += "\r\n[Color Defaults]\r\nHead=14\r\nHands=14\r\nTorso=4\r\nArms=4\r\nLegs=1\r\nHips=1\r\n";
  text += "\r\n[Preview Background Color]\r\nColor=4210752\r\n";
  return text;
}

// A host folder with the catalogue and settings, and a writable LDraw folder that links to the
// library, in a temporary folder.
class Workspace {
public:
  Workspace(const fs::path& library, const std::string& miniPart) {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("pawnsmith-bench-" + std::to_string(random()));
    fs::create_directories(root_ / "Kelvra" / "Plugins");
    const fs::path ldraw = root_ / "ldraw";
    fs::create_directories(ldraw / "models");
    for (const auto& entry : fs::directory_iterator(library)) fs::create_symlink(entry.path(), ldraw / entry.path().filename());
    WriteFile(root_ / "Kelvra" / "Plugins" / "MiniPart.ini", miniPart);
    WriteFile(root_ / "Kelvra" / "KVED.ini", "[TfrOptions]\r\nedLDrawDir_Text=" + ldraw.string() + "\r\n");
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  ConfigurationSourcesFactory Sources() const { return test::HostFolderSources((root_ / "Kelvra" / "").string()); }
  fs::path MiniPart() const { return root_ / "Kelvra" / "Plugins" / "MiniPart.ini"; }
  fs::path Settings() const { return root_ / "Kelvra" / "KVED.ini"; }

private:
  fs::path root_;
};

Workspace* workspace = nullptr;

void StartUp(benchmark::State& state, const Workspace* space) {
  ui::HeadlessApplication app;
  int entries = 0;
  for (auto _ : state) {
    TfrmMinifig dialog(app, space->Sources());
    benchmark::DoNotOptimize(dialog.FigureText);
    state.PauseTiming();
    entries = 0;
    for (const PartBox& box : dialog.Catalogue().Boxes) entries += static_cast<int>(box.Items.size());
    state.ResumeTiming();
  }
  if (!app.Messages().empty()) state.SkipWithError(app.Messages().front().Text.c_str());
  state.counters["part entries"] = entries;
}

// The floor under the start-up: the files it reads (the catalogue, the host's settings, the
// library's parts.lst and LDConfig.ldr) read once each, and the default figure's parts flattened
// by the plain flatten (PlainFlatten.h), each file of them read once.
void StartUpFloor(benchmark::State& state, const Workspace* space, fs::path library) {
  std::vector<std::string> parts;
  {
    ui::HeadlessApplication app;
    TfrmMinifig dialog(app, space->Sources());
    for (int slot = 0; slot < FigureSlotCount; ++slot)
      if (!dialog.DATMinifig1.Slot(slot).SubPart().empty()) parts.push_back(dialog.DATMinifig1.Slot(slot).FullFileName());
  }
  const std::vector<fs::path> inputs = {space->MiniPart(), space->Settings(), library / "parts.lst", library / "LDConfig.ldr"};
  std::size_t bytes = 0, files = 0;
  bench::PlainMesh mesh;
  for (auto _ : state) {
    bytes = 0;
    std::string text;
    for (const fs::path& input : inputs)
      if (bench::ReadPlainFile(input.string(), text)) bytes += text.size();
    bench::PlainFlatten flatten(library);
    mesh.Clear();
    for (const std::string& part : parts) flatten.Part(part, mesh);
    files = flatten.FilesRead();
    benchmark::DoNotOptimize(mesh.Points.data());
  }
  state.counters["input bytes"] = static_cast<double>(bytes);
  state.counters["part files"] = static_cast<double>(files);
  state.counters["parts"] = static_cast<double>(parts.size());
}

// What one preview object holds per polygon: its record, its points and, for the main colour,
// its place in the recolouring list; edges are not stored.
double BytesPerPolygon(const scene::PolygonStore& polygons) {
  const double bytes = static_cast<double>(polygons.Records().size() * sizeof(scene::PolygonRecord) +
                                           polygons.Points().size() * sizeof(scene::Vec3) +
                                           polygons.MainColorPolygons().size() * sizeof(std::uint32_t));
  return bytes / static_cast<double>(polygons.Count());
}

// A part chosen for the first time in the activation (cold: no file of it read yet) or chosen
// again (warm).
void RebuildPreview(benchmark::State& state, std::string part, bool cold) {
  ui::HeadlessApplication app;
  TfrmMinifig dialog(app, workspace->Sources());
  TDATSubPart slot;
  slot.SetSubPart(part);
  slot.Color = 14;
  scene::DummyCube& preview = *dialog.Row(SlotHead).Preview;
  dialog.LoadSlotPreview(slot, preview);
  std::size_t cacheBytes = dialog.PreviewFiles().Bytes();
  for (auto _ : state) {
    if (cold) dialog.PreviewFiles().Clear();
    dialog.LoadSlotPreview(slot, preview);
    benchmark::DoNotOptimize(preview.Polygons().Count());
  }
  if (!app.Messages().empty()) state.SkipWithError(app.Messages().front().Text.c_str());
  state.counters["polygons"] = preview.Polygons().Count();
  state.counters["polygons/s"] = benchmark::Counter(static_cast<double>(preview.Polygons().Count()),
                                                    benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes/polygon"] = BytesPerPolygon(preview.Polygons());
  state.counters["cache bytes"] = static_cast<double>(cold ? dialog.PreviewFiles().Bytes() : cacheBytes);
}

// The cache after start-up: the files of the default figure's previews.
void StartUpCache(benchmark::State& state, const Workspace* space) {
  ui::HeadlessApplication app;
  std::size_t bytes = 0, files = 0;
  for (auto _ : state) {
    TfrmMinifig dialog(app, space->Sources());
    bytes = dialog.PreviewFiles().Bytes();
    files = dialog.PreviewFiles().Files();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["cache bytes"] = static_cast<double>(bytes);
  state.counters["cache files"] = static_cast<double>(files);
}

// Random, as the button does it: a new figure each time, every slot's box and preview.
void RandomFigure(benchmark::State& state) {
  ui::HeadlessApplication app;
  TfrmMinifig dialog(app, workspace->Sources());
  std::uint64_t seed = 0;
  dialog.NextRandomSeed = [&] { return ++seed; };
  for (auto _ : state) {
    dialog.btnRandomClick(dialog.btnRandom);
    benchmark::DoNotOptimize(dialog.FigureText);
  }
  if (!app.Messages().empty()) state.SkipWithError(app.Messages().front().Text.c_str());
}

// The host's text with one figure among other lines, offered to the dialog.
void OfferDocument(benchmark::State& state) {
  ui::HeadlessApplication app;
  TfrmMinifig dialog(app, workspace->Sources());
  dialog.NextRandomSeed = [] { return 7; };
  dialog.btnRandomClick(dialog.btnRandom);
  const std::string document = "0 Model\r\n0 STEP\r\n" + dialog.FigureText + "0 STEP\r\n";
  for (auto _ : state) {
    dialog.UseDocument(document);
    benchmark::DoNotOptimize(dialog.DocumentFigures());
  }
  if (dialog.DocumentFigures().size() != 1) state.SkipWithError("the figure was not found again");
  if (!app.Messages().empty()) state.SkipWithError(app.Messages().front().Text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path library = bench::SharedLDrawFolder();
  if (library.empty()) return 0;
  Workspace shipped(library, ReadFile(PAWNSMITH_SHIPPED_MINIPART));
  Workspace everything(library, RealisticMiniPart(ReadFile(library / "parts.lst")));
  workspace = &shipped;
  benchmark::RegisterBenchmark("StartUp/ShippedMiniPart", StartUp, &shipped)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StartUp/EveryMinifigPart", StartUp, &everything)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StartUp/Floor", StartUpFloor, &shipped, library)->Unit(benchmark::kMillisecond);
  // The heaviest minifigure parts of the library after flattening, and an ordinary printed head.
  benchmark::RegisterBenchmark("StartUp/CacheAfterwards", StartUpCache, &everything)->Unit(benchmark::kMillisecond);
  for (const char* part : {"973psm.dat", "30483.dat", "92759p01.dat", "93140c01.dat", "15396c02.dat", "3626bp01.dat"}) {
    benchmark::RegisterBenchmark(("LoadSlotPreview/cold/" + std::string(part)).c_str(), RebuildPreview, std::string(part), true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LoadSlotPreview/again/" + std::string(part)).c_str(), RebuildPreview, std::string(part), false)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("FigureStrip/Random", RandomFigure)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FigureStrip/OfferDocumentWithOneFigure", OfferDocument)->Unit(benchmark::kMillisecond);
  return bench::RunRegisteredBenchmarks(argc, argv);
}
