// A part list's picture once its part is loaded (the part's files parsed and kept, as after the
// first picture of a list): flattening it from the parsed files, the scene, drawing 32 x 32 and
// reading the pixels back, by the Qt backend's renderer (an offscreen framebuffer), as the
// plug-in draws them; and each of those stages apart. It needs a display (run it under xvfb-run on a machine without one; OSMesa
// cannot stand in, since its gl* functions would take the place of the system GL's); without a
// display or without ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW) there is nothing to measure.
#include <benchmark/benchmark.h>

#include "bench/SharedLDraw.h"

#include <QGuiApplication>
#include <cstdlib>

#include "preview/ColorMaterials.h"
#include "preview/PartThumbnails.h"
#include "preview/PreviewMeshScene.h"
#include "ldraw/PreviewFlattening.h"
#include "scene/LightSource.h"
#include "ldraw/LDrawBaseFolder.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "scene/offscreen/QtCanvas.h"

using namespace pawnsmith;

namespace {

// Parts of the shipped lists, from plain to busy: a plain torso, a printed one, a tool, a hat.
const char* const kParts[] = {"973.DAT", "973P01.DAT", "3959.DAT", "3624.DAT"};

void DrawThumbnails(benchmark::State& state, offscreen::PictureRenderer& renderer) {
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

// The stages of one picture, to see what costs: flattening the loaded part, filling the scene
// object, the smooth normals (made anew after each fill) and drawing with the read-back.
enum class Stage { Flatten, Fill, Normals, Draw };

struct LoadedPart {
  scene::Scene Scene;
  scene::DummyCube* Part;
  scene::Camera* Camera;
  PartFileCache Files;
  PreviewMesh Mesh;

  explicit LoadedPart(const char* part) {
    CreateColorMaterials(Scene.Materials());
    Part = &Scene.Root().AddChild<scene::DummyCube>("Part");
    auto& target = Scene.Root().AddChild<scene::DummyCube>("Target");
    Camera = &target.AddChild<scene::Camera>("Camera");
    Camera->SetUp({0, -1, 0});
    Camera->SetTargetObject(&target);
    Camera->SetPosition({60, -60, -200});
    Camera->AddChild<scene::LightSource>("Light").SpotCutOff = 180;
    Flatten(part);
    Fill();
  }
  void Flatten(const char* part) {
    Mesh.Clear();
    std::vector<std::string> loops;
    FlattenForPreview(part, "", Files, Mesh, loops);
  }
  void Fill() {
    Part->Polygons().Clear();
    Part->Edges().Clear();
    Part->OptionalLines().Clear();
    AddPreviewMesh(Mesh, *Part);
    Part->Polygons().RecolorMainColor(ColorMaterialName(4));
  }
};

void ThumbnailStage(benchmark::State& state, Stage stage) {
  const char* part = kParts[state.range(0)];
  LoadedPart loaded(part);
  offscreen::QtCanvas renderer;
  for (auto _ : state) {
    switch (stage) {
      case Stage::Flatten: loaded.Flatten(part); break;
      case Stage::Fill: loaded.Fill(); break;
      case Stage::Normals:
        loaded.Part->Edges().Add(24, "Color24", {0, 0, 0}, {0, 0, 0});  // a change: made anew
        benchmark::DoNotOptimize(loaded.Part->SmoothNormals().data());
        break;
      case Stage::Draw: benchmark::DoNotOptimize(renderer.Draw(loaded.Scene, *loaded.Camera, 0xFFFFFF, 32, 32)); break;
    }
  }
  state.SetLabel(std::string(part) + ", " + std::to_string(loaded.Part->Polygons().Count()) + " polygons");
}

void ThumbnailQt(benchmark::State& state) {
  offscreen::QtCanvas renderer;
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
  const struct {
    const char* Name;
    Stage Of;
  } stages[] = {{"ThumbnailStage/flatten", Stage::Flatten},
                {"ThumbnailStage/fill", Stage::Fill},
                {"ThumbnailStage/normals", Stage::Normals},
                {"ThumbnailStage/draw", Stage::Draw}};
  for (const auto& stage : stages)
    benchmark::RegisterBenchmark(stage.Name, ThumbnailStage, stage.Of)->DenseRange(0, kPartCount - 1)->Unit(benchmark::kMillisecond);
  return bench::RunRegisteredBenchmarks(argc, argv);
}
