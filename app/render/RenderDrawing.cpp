// What pawnsmith render reads before it draws, and a figure's scene made and drawn.
#include "app/render/RenderDrawing.h"

#include <cstdlib>
#include <filesystem>

#include "app/FigureConfiguration.h"
#include "app/figure/FigureChecks.h"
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
  // A folder in the request wins even when it is an empty string: the environment is then not
  // consulted, and the check below throws.
  if (request.LDrawFolder) folder = *request.LDrawFolder;
  else if (const char* environment = std::getenv(kLDrawFolderVariable)) folder = environment;
  if (folder.empty()) throw Error("No LDraw library: give one with --ldraw DIR or in $LDRAWDIR");
  // With an error code, a folder that is missing or cannot be opened gives an empty listing
  // instead of an exception, so it ends in the same "no parts folder" error.
  std::error_code error;
  bool hasParts = false;
  // The name is compared in lower case, since a library may hold "PARTS" or "Parts" and the file
  // system may tell them apart.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (files::LowerCase(entry.path().filename().string()) == "parts" && entry.is_directory()) hasParts = true;
  if (!hasParts) throw Error("No LDraw library at " + folder + ": it has no parts folder");
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

}  // namespace

Sources ReadSources(const RenderRequest& request, std::ostream& err) {
  Sources sources;
  sources.Catalogue = FindFigureCatalogue(request.Figure.ConfigPath, "render", err);
  // Must come before LDrawBaseFolder() is read for the colours below.
  SetLDrawBaseFolder(FindLibrary(request));
  CheckNamedPartsAndColors(request.Figure, sources.Catalogue ? &*sources.Catalogue : nullptr);
  // White stands only when neither the request nor the catalogue's file names a background; the
  // request goes first.
  ui::ColorRef background = kWhite;
  if (request.Background) background = *request.Background;
  else if (sources.Catalogue && sources.Catalogue->File.Find(kBackgroundSection, kBackgroundKey))
    background = static_cast<ui::ColorRef>(ReadBackgroundColor(sources.Catalogue->File));
  sources.Look = {ReadLibraryColors(LDrawBaseFolder()), request.View.value_or(PreviewView()), background,
                  request.TransparentBackground};
  return sources;
}

// figure_ and shelf_ are built over scene_ and files_, so the class must go on declaring those two
// first.
FigureDrawer::FigureDrawer(const LibraryColors& colors) : figure_(scene_), shelf_(scene_, files_) {
  CreateColorMaterials(scene_.Materials());
  ApplyLibraryColors(scene_.Materials(), colors);
}

void FigureDrawer::Prepare(const TDATMinifig& figure, ViewAngles view, int width, int height) {
  // Without this, a later figure would report the loops of the one before.
  loops_.clear();
  ShowFigureParts(figure_, figure, shelf_, loops_);
  figure_.FrameView(view, width, height);
  // Parts from the shelf bring their normals; a part read just now has them made here.
  scene_.ForEachGroup([](const scene::DummyCube& group, const scene::Matrix4&) { group.SmoothNormals(); });
  // Computed from the camera, so only after FrameView. The call needs no canvas, which lets
  // Prepare run away from the canvas's thread.
  box_ = offscreen::OsMesaCanvas::SceneBox(scene_, figure_.Camera(), width, height);
  width_ = width;
  height_ = height;
}

Picture FigureDrawer::Draw(offscreen::OsMesaCanvas& canvas, ui::ColorRef background, bool transparent,
                           std::ostream& err) const {
  for (const std::string& loop : loops_) err << "pawnsmith render: " << loop << "; the picture leaves that reference out\n";
  // Cells of one size follow each other on a sheet, so the canvas is resized only when the
  // prepared size differs.
  if (canvas.Width() != width_ || canvas.Height() != height_) canvas.SetSize(width_, height_);
  return canvas.DrawIn(box_, scene_, figure_.Camera(), background, transparent);
}

}  // namespace pawnsmith::app
