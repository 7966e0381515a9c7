// What pawnsmith render reads before it draws, and a figure's scene made and drawn.
#include "app/render/RenderDrawing.h"

#include <cstdlib>
#include <filesystem>

#include "app/FigureConfiguration.h"
#include "preview/FigureScene.h"
#include "base/Errors.h"
#include "config/Configuration.h"
#include "preview/ColorMaterials.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/FolderCache.h"
#include "scene/DummyCube.h"

namespace pawnsmith::app {

namespace {

// The library's base folder as the LDraw model takes it: ending in "\".
std::string FindLibrary(const RenderRequest& request) {
  std::string folder;
  if (request.LDrawFolder) folder = *request.LDrawFolder;
  else if (const char* environment = std::getenv(kLDrawFolderVariable)) folder = environment;
  if (folder.empty()) throw Error("No LDraw library: give one with --ldraw DIR or in $LDRAWDIR");
  std::error_code error;
  bool hasParts = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (files::LowerCase(entry.path().filename().string()) == "parts" && entry.is_directory()) hasParts = true;
  if (!hasParts) throw Error("No LDraw library at " + folder + ": it has no parts folder");
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

}  // namespace

Sources ReadSources(const RenderRequest& request) {
  Sources sources;
  if (request.Figure.ConfigPath) sources.Config = ReadNamedConfiguration(*request.Figure.ConfigPath);
  SetLDrawBaseFolder(FindLibrary(request));
  ui::ColorRef background = kWhite;
  if (request.Background) background = *request.Background;
  else if (sources.Config && sources.Config->Find(kBackgroundSection, kBackgroundKey))
    background = static_cast<ui::ColorRef>(ReadBackgroundColor(*sources.Config));
  sources.Look = {ReadLibraryColors(LDrawBaseFolder()), request.View.value_or(PreviewView()), background,
                  request.TransparentBackground};
  return sources;
}

FigureView ViewFigure(const Drawing& drawing, const TDATMinifig& figure, int width, int height) {
  FigureView view;
  CreateColorMaterials(view.Scene->Materials());
  ApplyLibraryColors(view.Scene->Materials(), drawing.Colors);
  const FigureScene figureScene(*view.Scene);
  view.Camera = &figureScene.Camera();
  ShowFigureParts(figureScene, figure, view.Loops);
  figureScene.FrameView(drawing.View, width, height);
  view.Scene->ForEachGroup([](const scene::DummyCube& group, const scene::Matrix4&) { group.SmoothNormals(); });
  view.Box = offscreen::OsMesaCanvas::SceneBox(*view.Scene, *view.Camera, width, height);
  return view;
}

Picture DrawView(offscreen::OsMesaCanvas& canvas, const Drawing& drawing, const FigureView& view, std::ostream& err) {
  for (const std::string& loop : view.Loops) err << "pawnsmith render: " << loop << "; the picture leaves that reference out\n";
  return canvas.DrawIn(view.Box, *view.Scene, *view.Camera, drawing.Background, drawing.Transparent);
}

}  // namespace pawnsmith::app
