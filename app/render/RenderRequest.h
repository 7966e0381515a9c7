#pragma once
// pawnsmith render's own options, beside the figure options it shares with pawnsmith figure.
#include <optional>
#include <string>
#include <vector>

#include "app/figure/FigureRequest.h"
#include "app/render/SheetLayout.h"
#include "preview/FigureScene.h"
#include "toolkit/ui/Color.h"

namespace pawnsmith::app {

struct RenderRequest {
  bool Help = false;
  std::optional<std::string> Output;
  int Width = 0, Height = 0;  // 0: the default of a figure or of a sheet's cells
  std::optional<ViewAngles> View;
  std::optional<ui::ColorRef> Background;
  bool TransparentBackground = false;  // the picture has an alpha channel, clear around the figure
  std::optional<std::string> LDrawFolder;
  std::optional<int> SheetSlot;
  // A sheet in pages (SheetLayout.h): the one page to draw, or every page; the cells of a page.
  std::optional<int> SheetPage;
  bool AllSheetPages = false;
  std::optional<SheetGrid> PageGrid;
  std::optional<std::string> BatchPath;
  FigureRequest Figure;
};

// Throws UsageError on a wrong command line.
RenderRequest ParseRenderArguments(CommandArguments arguments);

}  // namespace pawnsmith::app
