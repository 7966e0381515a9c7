// The preview's flattening of the heaviest minifigure parts against its floor: a plain flatten
// written here that reads each referenced file once, parses it (blank-separated tokens, the
// quickest number reader there is), transforms it and emits float polygons and edge lines, and
// nothing else (no cache, no stamps, no error rules, no unusual lines). It keeps the optional
// lines, as the preview does, finds files in a hash map and, like the preview, keeps its mesh's
// memory from one run to the next: a floor as quick as plain code gets, so that the gap to it is
// not hidden. Then the
// preview's own flattening with an empty cache (a part chosen for the first time in an
// activation) and with a warm one (chosen again). Runs against ../shared/ldraw (or
// $PAWNSMITH_SHARED_LDRAW); without it there is nothing to measure and the program says so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <string>
#include <vector>

#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/NumberText.h"
#include "ldraw/PreviewFlattening.h"
#include "platform/files/Files.h"
#include "bench/SharedLDraw.h"

namespace fs = std::filesystem;
using namespace pawnsmith;

namespace {

// --- The floor.
struct FloorLine {
  int Type;
  int Color;
  std::array<float, 12> Numbers;
  std::string Name;
};
using FloorFile = std::vector<FloorLine>;

FloorFile ParseFloor(const std::string& text) {
  FloorFile file;
  file.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const char* p = text.data() + pos;
    const char* const stop = text.data() + end;
    pos = end + 1;
    auto skip = [&] { while (p < stop && (*p == ' ' || *p == '\t')) ++p; };
    skip();
    if (p == stop || *p < '1' || *p > '5') continue;
    FloorLine line{*p - '0', 0, {}, {}};
    ++p;
    skip();
    p = std::from_chars(p, stop, line.Color).ptr;
    const int numbers = line.Type == 1 || line.Type == 5 ? 12 : line.Type * 3;
    for (int i = 0; i < numbers; ++i) {
      skip();
      const char* start = p;
      while (p < stop && *p != ' ' && *p != '\t') ++p;
      double value = 0;
      TryParseFloatQuick(std::string_view(start, static_cast<std::size_t>(p - start)), value);
      line.Numbers[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
    skip();
    if (line.Type == 1) {
      const char* nameEnd = stop;
      while (nameEnd > p && (nameEnd[-1] == ' ' || nameEnd[-1] == '\t')) --nameEnd;
      line.Name.assign(p, nameEnd);
      for (char& c : line.Name) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    file.push_back(std::move(line));
  }
  return file;
}

struct FloorMesh {
  std::vector<float> Points;
  std::vector<int> Polygons;  // colour, point count
  std::vector<float> Edges;
  std::vector<float> Optional;  // two points and two control points each
};

class Floor {
public:
  void Flatten(const std::string& name, const std::array<float, 12>& m, int color, FloorMesh& mesh) {
    const FloorFile* file = Find(name);
    if (!file) return;
    for (const FloorLine& line : *file) {
      const int c = line.Color == 16 ? color : line.Color;
      const float* n = line.Numbers.data();
      auto place = [&](const float* p, std::vector<float>& out) {
        for (int r = 0; r < 3; ++r) out.push_back(m[r] + m[3 + r * 3] * p[0] + m[4 + r * 3] * p[1] + m[5 + r * 3] * p[2]);
      };
      if (line.Type == 1) {
        std::array<float, 12> child;
        for (int r = 0; r < 3; ++r) {
          child[r] = m[r] + m[3 + r * 3] * n[0] + m[4 + r * 3] * n[1] + m[5 + r * 3] * n[2];
          for (int col = 0; col < 3; ++col)
            child[3 + r * 3 + col] = m[3 + r * 3] * n[3 + col] + m[4 + r * 3] * n[6 + col] + m[5 + r * 3] * n[9 + col];
        }
        Flatten(line.Name, child, c, mesh);
      } else if (line.Type == 2) {
        place(n, mesh.Edges);
        place(n + 3, mesh.Edges);
      } else if (line.Type == 5) {
        mesh.Optional.push_back(static_cast<float>(c));
        for (int p = 0; p < 4; ++p) place(n + 3 * p, mesh.Optional);
      } else {
        mesh.Polygons.push_back(c);
        mesh.Polygons.push_back(line.Type);
        for (int p = 0; p < line.Type; ++p) place(n + 3 * p, mesh.Points);
      }
    }
  }

private:
  const FloorFile* Find(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end()) return it->second.empty() ? nullptr : &it->second;
    FloorFile file;
    for (const std::string& path : ReferenceSearchPaths("", name))
      if (auto text = files::ReadFileIfExists(path)) {
        file = ParseFloor(*text);
        break;
      }
    return &(files_[name] = std::move(file));
  }
  std::unordered_map<std::string, FloorFile> files_;
};

constexpr std::array<float, 12> kIdentity = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

void FloorFlatten(benchmark::State& state, std::string part) {
  std::size_t polygons = 0;
  FloorMesh mesh;
  for (auto _ : state) {
    for (std::vector<float>* points : {&mesh.Points, &mesh.Edges, &mesh.Optional}) points->clear();
    mesh.Polygons.clear();
    Floor().Flatten(part, kIdentity, 16, mesh);
    polygons = mesh.Polygons.size() / 2;
    benchmark::DoNotOptimize(mesh.Points.data());
  }
  state.counters["polygons"] = static_cast<double>(polygons);
}

void Report(benchmark::State& state, const PreviewMesh& mesh, const PartFileCache& cache) {
  state.counters["polygons"] = static_cast<double>(mesh.Polygons.size());
  state.counters["edges"] = static_cast<double>(mesh.Edges.size());
  state.counters["cache bytes"] = static_cast<double>(cache.Bytes());
  state.counters["cache files"] = static_cast<double>(cache.Files());
  // The mesh's own polygon memory, edges apart.
  const double polygonBytes = static_cast<double>(mesh.Points.size() * sizeof(MeshPoint) +
                                                  mesh.Polygons.size() * sizeof(MeshPolygon));
  state.counters["mesh bytes/polygon"] = polygonBytes / static_cast<double>(mesh.Polygons.size());
}

void FlattenCold(benchmark::State& state, std::string part) {
  PreviewMesh mesh;
  std::vector<std::string> loops;
  PartFileCache cache;
  for (auto _ : state) {
    cache.Clear();
    mesh.Clear();
    FlattenForPreview(part, "", cache, mesh, loops);
    benchmark::DoNotOptimize(mesh.Points.data());
  }
  Report(state, mesh, cache);
}

void FlattenWarm(benchmark::State& state, std::string part) {
  PreviewMesh mesh;
  std::vector<std::string> loops;
  PartFileCache cache;
  FlattenForPreview(part, "", cache, mesh, loops);
  for (auto _ : state) {
    mesh.Clear();
    FlattenForPreview(part, "", cache, mesh, loops);
    benchmark::DoNotOptimize(mesh.Points.data());
  }
  Report(state, mesh, cache);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path library = bench::SharedLDrawFolder();
  if (library.empty()) return 0;
  SetLDrawBaseFolder(library.string() + "\\");
  for (const char* part : {"973PSM.DAT", "30483.DAT", "93140C01.DAT", "15396C02.DAT", "3626BP01.DAT"}) {
    const std::string name(part);
    benchmark::RegisterBenchmark(("Floor/" + name).c_str(), FloorFlatten, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Preview/cold/" + name).c_str(), FlattenCold, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Preview/warm/" + name).c_str(), FlattenWarm, name)->Unit(benchmark::kMillisecond);
  }
  return bench::RunRegisteredBenchmarks(argc, argv);
}
