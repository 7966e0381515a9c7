// A large part's preview holds tens of thousands of polygons: how long filling a preview object
// takes, and how long a colour change takes, which should cost only the slot-colour polygons.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "scene/Scene.h"

namespace {

using pawnsmith::scene::DummyCube;
using pawnsmith::scene::Scene;
using pawnsmith::scene::Vec3;

constexpr int kPolygons = 50000;

// Like a part: mostly slot-colour polygons, a print in a few colours, triangles and quads mixed.
void Fill(DummyCube& object, int count) {
  static const std::array<std::string, 4> kMaterials = {"Color16", "Color0", "Color15", "Color4"};
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 100), z = static_cast<float>(i / 100);
    const int kind = i % 10 < 7 ? 0 : 1 + i % 3;
    const int tag = kind == 0 ? 16 : (kind == 1 ? 0 : kind == 2 ? 15 : 4);
    if (i % 2 == 0) {
      object.Polygons().Add(tag, kMaterials[kind], {{x, 0, z}, {x + 1, 0, z}, {x, 1, z}});
    } else {
      object.Polygons().Add(tag, kMaterials[kind], {{x, 0, z}, {x + 1, 0, z}, {x + 1, 1, z}, {x, 1, z}});
    }
  }
}

void BM_AddPolygons(benchmark::State& state) {
  Scene scene;
  auto& torso = scene.Root().AddChild<DummyCube>("Torso");
  int reports = 0;
  const auto subscription = scene.Subscribe([&] { ++reports; });  // a viewer listens
  for (auto _ : state) {
    torso.Polygons().Clear();
    Fill(torso, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(torso.Polygons().Records().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes/polygon"] =
      static_cast<double>(torso.Polygons().Points().size_bytes() + torso.Polygons().Records().size_bytes()) /
      static_cast<double>(state.range(0));
}
BENCHMARK(BM_AddPolygons)->Arg(kPolygons)->Unit(benchmark::kMillisecond);

void BM_RecolorMainColor(benchmark::State& state) {
  Scene scene;
  auto& torso = scene.Root().AddChild<DummyCube>("Torso");
  Fill(torso, static_cast<int>(state.range(0)));
  int colour = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(torso.Polygons().RecolorMainColor(colour++ % 2 ? "Color4" : "Color14"));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(torso.Polygons().MainColorPolygons().size()));
}
BENCHMARK(BM_RecolorMainColor)->Arg(kPolygons)->Unit(benchmark::kMicrosecond);

// What a renderer does per frame besides drawing: resolve the materials and walk every polygon.
void BM_WalkForDrawing(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 1000; ++i) scene.Materials().Add("Color" + std::to_string(i));
  auto& torso = scene.Root().AddChild<DummyCube>("Torso");
  Fill(torso, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto materials = scene.ResolveMaterials();
    float sum = 0;
    scene.ForEachGroup([&](const DummyCube& group, const pawnsmith::scene::Matrix4&) {
      const auto points = group.Polygons().Points();
      for (const auto& r : group.Polygons().Records()) {
        if (!r.Visible || !materials[r.Material]) continue;
        for (unsigned k = 0; k < r.PointCount; ++k) sum += points[r.FirstPoint + k].X;
      }
    });
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkForDrawing)->Arg(kPolygons)->Unit(benchmark::kMillisecond);

}  // namespace
