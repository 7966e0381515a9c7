#pragma once
// What pawnsmith render reads before it draws and how it draws a figure's scene, shared by the
// picture of one figure (RenderCommand.cpp) and the sheet of a slot's parts (RenderSheet.cpp).
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/render/Picture.h"
#include "app/render/RenderRequest.h"
#include "config/IniFile.h"
#include "figure/DATMinifig.h"
#include "ldraw/LibraryColors.h"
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

// What the command reads before it draws: the --config file, the library and its colours.
struct Sources {
  std::optional<IniFile> Config;
  Drawing Look;
};

// The --config file, the library (made the LDraw base folder) and its colours, the view and the
// background.
Sources ReadSources(const RenderRequest& request);

// A figure's scene, ready to draw: its parts read and their smooth normals made.
struct FigureView {
  std::unique_ptr<scene::Scene> Scene = std::make_unique<scene::Scene>();
  const scene::Camera* Camera = nullptr;
  scene::PixelBox Box;  // where in the picture it lies
  std::vector<std::string> Loops;
};

FigureView ViewFigure(const Drawing& drawing, const TDATMinifig& figure, int width, int height);
// The view's scene drawn in the box where it lies; each reference loop is told on err.
Picture DrawView(offscreen::OsMesaCanvas& canvas, const Drawing& drawing, const FigureView& view, std::ostream& err);

// Every part of the --sheet slot's list on the default figure, each cell labelled with its file
// name; a part that cannot be drawn leaves its cell empty and sets complete to false.
Picture DrawSheet(const Sources& sources, const RenderRequest& request, std::ostream& err, bool& complete);

}  // namespace pawnsmith::app
