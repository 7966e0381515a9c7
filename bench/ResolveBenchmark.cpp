// Flattening the heaviest minifigure parts exactly as the preview does, and the number text
// underneath. Runs against ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW); without it there is
// nothing to measure and the program says so.
#include <benchmark/benchmark.h>


#include <cstdio>
#include <filesystem>
#include <string>

#include "ldraw/DATModel.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/LDrawText.h"
#include "bench/SharedLDraw.h"

namespace fs = std::filesystem;
using namespace pawnsmith;

namespace {

// One top reference, then every reference resolved in list order; returns how many were.
int Flatten(TDATModel& model, const std::string& part) {
  model.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + part);
  model.ResolveSubfile(0);
  int resolved = 1;
  for (int i = 0; i < model.Count();) {
    if (model.Elements(i).Kind() == ElementKind::SubPart && model.ResolveSubfile(i)) {
      ++resolved;
      continue;
    }
    ++i;
  }
  return resolved;
}

void FlattenPart(benchmark::State& state, std::string part) {
  int elements = 0, polygons = 0, resolved = 0;
  for (auto _ : state) {
    TDATModel model;
    resolved = Flatten(model, part);
    elements = model.Count();
    benchmark::DoNotOptimize(model);
    state.PauseTiming();
    polygons = 0;
    for (int i = 0; i < model.Count(); ++i) {
      const ElementKind kind = model.Elements(i).Kind();
      polygons += kind == ElementKind::Triangle || kind == ElementKind::Quad;
    }
    state.ResumeTiming();
  }
  state.counters["elements"] = elements;
  state.counters["polygons"] = polygons;
  state.counters["references"] = resolved;
  state.counters["elements/s"] = benchmark::Counter(static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate);
}

void ReadTriangleLine(benchmark::State& state) {
  TDATTriangle triangle;
  for (auto _ : state) {
    triangle.SetLineText("3 16 -5.7735 -12.5 0.7071068 5.7735 -12.5 -0.7071068 1e-3 24 2.25");
    benchmark::DoNotOptimize(triangle.Matrix);
  }
}

void WriteTriangleLine(benchmark::State& state) {
  TDATTriangle triangle;
  triangle.SetLineText("3 16 -5.7735 -12.5 0.7071068 5.7735 -12.5 -0.7071068 1e-3 24 2.25");
  for (auto _ : state) benchmark::DoNotOptimize(triangle.GetLineText());
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path library = bench::SharedLDrawFolder();
  if (library.empty()) return 0;
  SetLDrawBaseFolder(library.string() + "\\");
  // The heaviest minifigure parts of the library by polygons after flattening, by elements and
  // by references; and an ordinary printed head for scale.
  for (const char* part : {"973psm.dat", "30483.dat", "92759p01.dat", "93140c01.dat", "15396c02.dat", "3626bp01.dat"}) {
    benchmark::RegisterBenchmark(("Flatten/" + std::string(part)).c_str(), FlattenPart, std::string(part))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("ReadTriangleLine", ReadTriangleLine);
  benchmark::RegisterBenchmark("WriteTriangleLine", WriteTriangleLine);
  return bench::RunRegisteredBenchmarks(argc, argv);
}
