#pragma once
// What pawnsmith render reads before it draws and how it draws a figure's scene, shared by the
// picture of one figure (RenderCommand.cpp) and the sheet of a slot's parts (RenderSheet.cpp).
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/render/Picture.h"
#include "app/render/RenderRequest.h"
#include "app/FigureConfiguration.h"
#include "compose/editor/FigureEditor.h"
#include "figure/DATMinifig.h"
#include "ldraw/LibraryColors.h"
#include "ldraw/PartFileCache.h"
#include "preview/PartShelf.h"
#include "preview/FigureScene.h"
#include "scene/Camera.h"
#include "scene/Footprint.h"
#include "scene/Scene.h"
#include "scene/offscreen/OsMesaCanvas.h"

namespace pawnsmith::app {

inline constexpr ui::ColorRef kWhite = 0x00FFFFFF;

struct Drawing {
  LibraryColors Colors;
  ViewAngles View;
  ui::ColorRef Background;
  bool Transparent = false;  // an alpha channel, clear around the figure
};

// What the command reads before it draws: the catalogue, the library and its colours.
struct Sources {
  std::optional<FigureCatalogue> Catalogue;
  Drawing Look;
};

// The catalogue (--config, else the one beside the program; none is said on err), the library
// (made the LDraw base folder) and its colours, the view and the background. The figure options'
// parts and colours are checked against the library and the catalogue.
Sources ReadSources(const RenderRequest& request, std::ostream& err);

// Draws figures one after another: one scene made for the first, whose slots show each next
// figure's parts from a shelf (PartShelf.h), so that a part the figures share is read, flattened
// and given its smooth normals once; a sheet's cells and a batch's lines each go through one.
class FigureDrawer {
public:
  explicit FigureDrawer(const LibraryColors& colors);
  FigureDrawer(const FigureDrawer&) = delete;
  FigureDrawer& operator=(const FigureDrawer&) = delete;

  // The figure's parts shown and placed, the camera framing it from the view for a picture of
  // width x height, the normals made, and where in the picture it lies noted (on any thread).
  void Prepare(const TDATMinifig& figure, ViewAngles view, int width, int height);
  // The figure as prepared, on the canvas's thread; each reference loop is told on err.
  Picture Draw(offscreen::OsMesaCanvas& canvas, ui::ColorRef background, bool transparent, std::ostream& err) const;
  Picture Draw(offscreen::OsMesaCanvas& canvas, const Drawing& look, std::ostream& err) const {
    return Draw(canvas, look.Background, look.Transparent, err);
  }

  const PartShelf& Shelf() const { return shelf_; }

private:
  scene::Scene scene_;
  PartFileCache files_;
  FigureScene figure_;
  PartShelf shelf_;
  std::vector<std::string> loops_;
  scene::PixelBox box_;
  int width_ = 0, height_ = 0;
};

// The figure the request's figure options compose with the catalogue, every slot placed.
void ComposeRequestedFigure(const RenderRequest& request, const FigureCatalogue* catalogue, FigureEditor& editor);

// The size of a sheet's pictures: --size, or 200 x 240.
int SheetCellWidth(const RenderRequest& request);
int SheetCellHeight(const RenderRequest& request);

// Takes each picture of a sheet as it is done: the file it goes to and the picture.
using SheetPageSink = std::function<void(const std::string& path, Picture picture)>;

// Every part of the --sheet slot's list on the default figure, each cell labelled with its file
// name: the whole list in one picture for --output, or the --page asked for, or every page
// (PagePath names their files), each handed to the sink once drawn. A part that cannot be drawn
// leaves its cell empty and sets complete to false. The cells are drawn on the canvas, at the
// cells' size, by the drawer. A --page past the last or a --grid too large is a UsageError.
void DrawSheet(const Sources& sources, const RenderRequest& request, FigureDrawer& drawer,
               offscreen::OsMesaCanvas& canvas, std::ostream& err, bool& complete, const SheetPageSink& sink);

}  // namespace pawnsmith::app
