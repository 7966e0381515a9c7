// The in-process parts of pawnsmith render of the default figure at 800 x 800: loading the
// parts into a scene, making the smooth normals, choosing the optional lines a view shows, drawing offscreen (OSMesa) with the averaging
// down, writing the PNG file, and the whole command. The process around it (loading the
// program, the render module and Mesa, and ending) is measured from outside with farm-bench.
// Runs against ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW); without it there is nothing to
// measure.
#include <benchmark/benchmark.h>

#include "bench/SharedLDraw.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "preview/FigureScene.h"
#include "app/render/Picture.h"
#include "app/render/PngEncoding.h"
#include "app/render/RenderCommand.h"
#include "compose/editor/FigureEditor.h"
#include "preview/ColorMaterials.h"
#include "ldraw/LDrawBaseFolder.h"
#include "scene/DummyCube.h"
#include "scene/OptionalLines.h"
#include "scene/offscreen/OsMesaCanvas.h"

namespace fs = std::filesystem;
using namespace pawnsmith;

namespace {

constexpr int kSide = 800;
// The preview background plugin/MiniPart.ini ships (0x00BBGGRR), which pawnsmith render takes
// with that --config: a light blue, whose pixels repeat every three bytes.
constexpr ui::ColorRef kShippedBackground = 16183016;

const TDATMinifig& DefaultFigure() {
  static FigureEditor editor;
  static const bool placed = (editor.FigureText(), true);
  (void)placed;
  return editor.Figure();
}

struct LoadedFigure {
  scene::Scene Scene;
  scene::Camera* Camera = nullptr;
  LoadedFigure() {
    CreateColorMaterials(Scene.Materials());
    ApplyLibraryColors(Scene.Materials(), ReadLibraryColors(LDrawBaseFolder()));
    const FigureScene figure(Scene);
    Camera = &figure.Camera();
    std::vector<std::string> loops;
    ShowFigureParts(figure, DefaultFigure(), loops);
    figure.FrameView(PreviewView(), kSide, kSide);
  }
};

void LoadFigure(benchmark::State& state) {
  for (auto _ : state) {
    LoadedFigure figure;
    benchmark::DoNotOptimize(figure);
  }
}

void SmoothNormals(benchmark::State& state) {
  LoadedFigure figure;
  for (auto _ : state) {
    for (int i = 0; i < figure.Scene.Root().ChildCount(); ++i) {
      auto* group = dynamic_cast<scene::DummyCube*>(&figure.Scene.Root().Child(i));
      if (!group || group->Polygons().Count() == 0) continue;
      group->Edges().Add(24, "Color24", {0, 0, 0}, {0, 0, 0});  // a change: made anew
      benchmark::DoNotOptimize(group->SmoothNormals().data());
    }
  }
}

// What the optional lines add to each frame: the side test of every line of the figure in the
// view of the picture (the drawing of those shown is in DrawOffscreen).
void OptionalLines(benchmark::State& state) {
  LoadedFigure figure;
  const scene::Matrix4 viewToClip = figure.Camera->ViewMatrix() * figure.Camera->ProjectionMatrix(kSide, kSide);
  std::vector<std::uint32_t> shown;
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    shown.clear();
    figure.Scene.ForEachGroup([&](const scene::DummyCube& group, const scene::Matrix4& world) {
      lines += static_cast<std::size_t>(group.OptionalLines().Count());
      scene::SelectShownOptionalLines(group.OptionalLines(), world * viewToClip, shown);
    });
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetLabel(std::to_string(shown.size()) + " of " + std::to_string(lines) + " lines shown");
}

void DrawOffscreen(benchmark::State& state) {
  LoadedFigure figure;
  for (auto _ : state) benchmark::DoNotOptimize(offscreen::RenderOffscreen(figure.Scene, *figure.Camera, 0xFFFFFF, kSide, kSide));
}

// The same on one canvas made before, as a sheet's cells and a batch's pictures are drawn.
void DrawOnOneCanvas(benchmark::State& state) {
  LoadedFigure figure;
  offscreen::OsMesaCanvas canvas(kSide, kSide);
  for (auto _ : state) benchmark::DoNotOptimize(canvas.Draw(figure.Scene, *figure.Camera, kShippedBackground));
}

void WritePicture(benchmark::State& state) {
  LoadedFigure figure;
  const offscreen::Picture picture =
      offscreen::RenderOffscreen(figure.Scene, *figure.Camera, kShippedBackground, kSide, kSide);
  const std::string output = (fs::temp_directory_path() / "pawnsmith-png-benchmark.png").string();
  for (auto _ : state) app::WritePng(output, picture);
  fs::remove(output);
}

// The same picture encoded at each compression choice, with the file's size beside the time.
struct PngChoice {
  const char* Name;
  app::PngCompression Compression;
};
constexpr PngChoice kPngChoices[] = {
    {"level0-stored-none", {0, false, app::PngRowFilter::None}},
    {"level1-runs-none", {1, true, app::PngRowFilter::None}},
    {"level1-runs-adaptive", {1, true, app::PngRowFilter::Adaptive}},
    {"level1-default-none", {1, false, app::PngRowFilter::None}},
    {"level1-default-sub", {1, false, app::PngRowFilter::Sub}},
    {"level1-default-up", {1, false, app::PngRowFilter::Up}},
    {"level1-default-paeth", {1, false, app::PngRowFilter::Paeth}},
    {"level1-default-adaptive", {1, false, app::PngRowFilter::Adaptive}},
    {"level2-default-paeth", {2, false, app::PngRowFilter::Paeth}},
    {"level3-default-paeth", {3, false, app::PngRowFilter::Paeth}},
    {"level3-default-up", {3, false, app::PngRowFilter::Up}},
    {"level4-default-paeth", {4, false, app::PngRowFilter::Paeth}},
    {"level4-default-up", {4, false, app::PngRowFilter::Up}},
    {"level5-default-up", {5, false, app::PngRowFilter::Up}},
    {"level6-default-up", {6, false, app::PngRowFilter::Up}},
    {"level4-default-adaptive", {4, false, app::PngRowFilter::Adaptive}},
    {"level6-default-paeth", {6, false, app::PngRowFilter::Paeth}},
    {"level6-default-adaptive", {6, false, app::PngRowFilter::Adaptive}},
};

void EncodePicture(benchmark::State& state, app::PngCompression compression) {
  LoadedFigure figure;
  const offscreen::Picture picture =
      offscreen::RenderOffscreen(figure.Scene, *figure.Camera, kShippedBackground, kSide, kSide);
  std::size_t size = 0;
  for (auto _ : state) size = app::EncodePng(picture, compression, "the benchmark").size();
  state.counters["bytes"] = static_cast<double>(size);
}

void WholeCommand(benchmark::State& state, std::string library) {
  const std::string output = (fs::temp_directory_path() / "pawnsmith-render-benchmark.png").string();
  const std::vector<std::string> arguments = {"--ldraw", library, "--output", output};
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  for (auto _ : state) {
    std::ostringstream out, err;
    if (app::RunRenderHere(views, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  fs::remove(output);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path library = bench::SharedLDrawFolder();
  if (library.empty()) return 0;
  SetLDrawBaseFolder(library.string() + "\\");
  benchmark::RegisterBenchmark("LoadDefaultFigure", LoadFigure)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SmoothNormalsOfTheDefaultFigure", SmoothNormals)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("OptionalLinesOfTheDefaultFigure", OptionalLines)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("DrawOffscreen/800x800", DrawOffscreen)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DrawOnOneCanvas/800x800", DrawOnOneCanvas)->Unit(benchmark::kMillisecond)->UseRealTime();
  // Timed by the clock: unfiltered rows are compressed on several threads.
  benchmark::RegisterBenchmark("WritePng/800x800", WritePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
  for (const PngChoice& choice : kPngChoices)
    benchmark::RegisterBenchmark((std::string("EncodePng/800x800/") + choice.Name).c_str(), EncodePicture, choice.Compression)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RegisterBenchmark("RenderCommand/default figure 800x800", WholeCommand, library.string())
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
