// pawnsmith render --sheet: every part of one slot's list on the default figure, in a grid,
// each with its file name under it.
#include <cmath>
#include <string>
#include <vector>

#include "app/FigureConfiguration.h"
#include "app/RenderDrawing.h"
#include "base/Errors.h"
#include "compose/FigureEditor.h"
#include "config/PartCatalogue.h"
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith::app {

namespace {

constexpr ui::ColorRef kLabelColor = 0x00000000;
// The size of the picture in a cell when the request leaves a side at 0; the label's strip is
// added below it.
constexpr int kCellWidth = 200, kCellHeight = 240;
constexpr int kLabelScale = 2, kLabelMargin = 4;

}  // namespace

// Every part is drawn on one canvas.
Picture DrawSheet(const Sources& sources, const RenderRequest& request, std::ostream& err, bool& complete) {
  const int width = request.Width ? request.Width : kCellWidth;
  const int height = request.Height ? request.Height : kCellHeight;
  // The slot, the configuration and ConfigPath are read without a test, so the caller must have
  // made sure of all three.
  const int slot = *request.SheetSlot;
  const IniFile& config = *sources.Config;
  const PartCatalogue catalogue = LoadPartLists(config, LDrawBaseFolder());
  const PartBox* box = catalogue.BoxForSlot(slot);
  std::vector<std::string> files;
  if (box)
    for (const std::string& item : box->Items)
      if (auto file = PartEntryFileName(item); file && !file->empty()) files.push_back(*file);
  if (files.empty()) throw Error("The slot's list in " + *request.Figure.ConfigPath + " holds no parts");

  // Five files give ceil(2.24) = 3 columns and (5 + 2) / 3 = 2 rows, leaving one cell blank.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(files.size()))));
  const int rows = static_cast<int>((files.size() + columns - 1) / columns);
  const int cellHeight = height + LabelHeight(kLabelScale) + 2 * kLabelMargin;
  // Checked before the sheet and the canvas are made, so an oversized request fails without
  // allocating either.
  if (static_cast<long long>(columns) * width > kMaxPictureSide || static_cast<long long>(rows) * cellHeight > kMaxPictureSide)
    throw Error("A sheet of " + std::to_string(files.size()) + " parts at that --size exceeds " +
                std::to_string(kMaxPictureSide) + " pixels a side");
  Picture sheet(columns * width, rows * cellHeight, sources.Look.Background);
  // Has the size of a cell's picture without the label, matching what ViewFigure is given below.
  OffscreenCanvas canvas(width, height);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int x = static_cast<int>(i % columns) * width, y = static_cast<int>(i / columns) * cellHeight;
    try {
      FigureEditor editor;
      ComposeFigure(request.Figure, &config, editor);
      // Comes after ComposeFigure, so that this part replaces whatever the request's own options
      // put in the slot.
      editor.ChoosePart(slot, files[i]);
      editor.FigureText();  // places every slot
      sheet.Paste(DrawView(canvas, sources.Look, ViewFigure(sources.Look, editor.Figure(), width, height), err), x, y);
    } catch (const Error& error) {
      err << "pawnsmith render: " << files[i] << ": " << error.what() << "\n";
      // The loop goes on to the next file; the flag tells the caller that the sheet has gaps.
      complete = false;
    }
    // The name is measured at the larger scale first and drawn at 1 if it is wider than the cell.
    const int scale = LabelWidth(files[i], kLabelScale) <= width ? kLabelScale : 1;
    DrawLabel(sheet, x + (width - LabelWidth(files[i], scale)) / 2, y + height + kLabelMargin, files[i], scale,
              kLabelColor);
  }
  return sheet;
}

}  // namespace pawnsmith::app
