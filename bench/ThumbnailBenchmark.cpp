// A part list's picture once its part is loaded (the part's files parsed and kept, as after the
// first picture of a list): flattening it from the parsed files, the scene, drawing 32 x 32 and
// reading the pixels back, by the Qt backend's renderer (an offscreen framebuffer), as the
// plug-in draws them. It needs a display (run it under xvfb-run on a machine without one; OSMesa
// cannot stand in, since its gl* functions would take the place of the system GL's); without a
// display or without ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW) there is nothing to measure.
#include <benchmark/benchmark.h>

#include "bench/SharedLDraw.h"

#include <QGuiApplication>
#include <cstdlib>

#include "dialog/ColorMaterials.h"
#include "dialog/PartThumbnails.h"
#include "ldraw/LDrawBaseFolder.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/qt/QtPictureRenderer.h"

using namespace pawnsmith;

namespace {

// Parts of the shipped lists, from plain to busy: a plain torso, a printed one, a tool, a hat.
const char* const kParts[] = {"973.DAT", "973P01.DAT", "3959.DAT", "3624.DAT"};

void DrawThumbnails(benchmark::State& state, scene::PictureRenderer& renderer) {
  ui::HeadlessApplication application;
  scene::Scene materials;
  CreateColorMaterials(materials.Materials());
  PartFileCache files;
  PartThumbnails thumbnails(application, &renderer, files, materials.Materials(), {}, [](int) { return 4; });
  const char* part = kParts[state.range(0)];
  if (!thumbnails.DrawPart(part, 4)) {  // loads the part's files
    state.SkipWithError("the part has nothing to draw");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(thumbnails.DrawPart(part, 4));
  state.SetLabel(part);
}

void ThumbnailQt(benchmark::State& state) {
  qt::QtPictureRenderer renderer;
  DrawThumbnails(state, renderer);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path library = bench::SharedLDrawFolder();
  if (library.empty()) return 0;
  SetLDrawBaseFolder(library.string() + "\\");
  constexpr int kPartCount = static_cast<int>(std::size(kParts));
  if (!std::getenv("DISPLAY")) {
    std::printf("No DISPLAY: nothing to measure (run under xvfb-run)\n");
    return 0;
  }
  int qtArgc = 1;
  char name[] = "thumbnail_benchmark";
  char* qtArgv[] = {name, nullptr};
  const QGuiApplication qt(qtArgc, qtArgv);
  benchmark::RegisterBenchmark("Thumbnail", ThumbnailQt)->DenseRange(0, kPartCount - 1)->Unit(benchmark::kMillisecond);
  return bench::RunRegisteredBenchmarks(argc, argv);
}
