// The preview's flattening of the heaviest minifigure parts against its floor, the plain flatten
// of PlainFlatten.h that reads each file once: the preview's own flattening with an empty cache
// (a part chosen for the first time in an activation) and with a warm one (chosen again, the
// cache keeping the part flattened). Runs against ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW);
// without it there is nothing to measure and the program says so.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/PreviewFlattening.h"
#include "bench/PlainFlatten.h"
#include "bench/SharedLDraw.h"

namespace fs = std::filesystem;
using namespace pawnsmith;

namespace {

fs::path library;

// The floor: a new plain flatten each run, into a mesh whose memory stays from run to run as the
// preview's does.
void FloorFlatten(benchmark::State& state, std::string part) {
  std::size_t polygons = 0, files = 0;
  bench::PlainMesh mesh;
  for (auto _ : state) {
    mesh.Clear();
    bench::PlainFlatten flatten(library);
    flatten.Part(part, mesh);
    polygons = mesh.Polygons.size() / 2;
    files = flatten.FilesRead();
    benchmark::DoNotOptimize(mesh.Points.data());
  }
  state.counters["polygons"] = static_cast<double>(polygons);
  state.counters["files"] = static_cast<double>(files);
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
    // Inside the timed loop, so that no file parsed in one iteration serves the next; the clearing
    // itself is timed too.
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
  // Fills the cache before timing starts, so even the first measured iteration finds it warm.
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
  library = bench::SharedLDrawFolder();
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
