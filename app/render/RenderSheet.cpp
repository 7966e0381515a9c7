// pawnsmith render --sheet: every part of one slot's list on the default figure, in a grid,
// each with its file name under it.
#include <cmath>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/FigureConfiguration.h"
#include "app/render/RenderDrawing.h"
#include "base/Errors.h"
#include "compose/editor/FigureEditor.h"
#include "catalogue/read/PartCatalogue.h"
#include "catalogue/read/PlacementInstructions.h"
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith::app {

namespace {

constexpr ui::ColorRef kLabelColor = 0x00000000;
constexpr int kCellWidth = 200, kCellHeight = 240;
constexpr int kLabelScale = 2, kLabelMargin = 4;

// The file names of a list's entries, "None" and entries without one left out.
std::vector<std::string> FilesOf(const std::vector<std::string>& entries) {
  std::vector<std::string> files;
  for (const std::string& entry : entries)
    if (auto file = PartEntryFileName(entry); file && !file->empty()) files.push_back(std::move(*file));
  return files;
}

// A part of the sheet, with the headgear it is drawn on: an accessory sits only on a headgear of
// its family, so each is drawn on the first headgear of the list that carries that family.
struct SheetPart {
  std::string File;
  std::optional<std::string> Hat;
};

std::vector<SheetPart> SheetParts(const PartCatalogue& catalogue, const IniFile& config, int slot) {
  std::vector<SheetPart> parts;
  if (slot != SlotHatAccessory) {
    if (const PartBox* box = catalogue.BoxForSlot(slot))
      for (std::string& file : FilesOf(box->Items)) parts.push_back({std::move(file), std::nullopt});
    return parts;
  }
  const PartBox* hats = catalogue.BoxForSlot(SlotHat);
  const std::vector<std::string> hatFiles = hats ? FilesOf(hats->Items) : std::vector<std::string>();
  for (const auto& [family, entries] : {std::pair{'v', &catalogue.AccessoriesV}, std::pair{'f', &catalogue.AccessoriesF}}) {
    std::optional<std::string> carrier;
    for (const std::string& hat : hatFiles)
      if (HeadgearAttachment(config, hat).starts_with(family)) {
        carrier = hat;
        break;
      }
    std::vector<std::string> sorted = *entries;
    SortPartEntries(sorted);
    for (std::string& file : FilesOf(sorted)) parts.push_back({std::move(file), carrier});
  }
  return parts;
}

}  // namespace

int SheetCellWidth(const RenderRequest& request) { return request.Width ? request.Width : kCellWidth; }
int SheetCellHeight(const RenderRequest& request) { return request.Height ? request.Height : kCellHeight; }

// Every part is drawn on one canvas by one drawer: the figure's other parts are made once.
Picture DrawSheet(const Sources& sources, const RenderRequest& request, FigureDrawer& drawer,
                  offscreen::OsMesaCanvas& canvas, std::ostream& err, bool& complete) {
  const int width = SheetCellWidth(request), height = SheetCellHeight(request);
  const int slot = *request.SheetSlot;
  if (!sources.Catalogue) throw Error("--sheet draws the parts of a catalogue's list: name one with --config FILE");
  const IniFile& config = sources.Catalogue->File;
  const PartCatalogue catalogue = LoadPartLists(config, LDrawBaseFolder());
  const std::vector<SheetPart> parts = SheetParts(catalogue, config, slot);
  if (parts.empty()) throw Error("The slot's list in " + sources.Catalogue->Path + " holds no parts");

  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(parts.size()))));
  const int rows = static_cast<int>((parts.size() + columns - 1) / columns);
  const int cellHeight = height + LabelHeight(kLabelScale) + 2 * kLabelMargin;
  if (static_cast<long long>(columns) * width > kMaxPictureSide || static_cast<long long>(rows) * cellHeight > kMaxPictureSide)
    throw Error("A sheet of " + std::to_string(parts.size()) + " parts at that --size exceeds " +
                std::to_string(kMaxPictureSide) + " pixels a side");
  Picture sheet(columns * width, rows * cellHeight, sources.Look.Background, sources.Look.Transparent);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const int x = static_cast<int>(i % columns) * width, y = static_cast<int>(i / columns) * cellHeight;
    try {
      FigureEditor editor;
      ComposeFigure(request.Figure, &*sources.Catalogue, editor);
      if (parts[i].Hat) editor.ChoosePart(SlotHat, *parts[i].Hat);
      editor.ChoosePart(slot, parts[i].File);
      editor.FigureText();  // places every slot
      drawer.Prepare(editor.Figure(), sources.Look.View, width, height);
      sheet.Paste(drawer.Draw(canvas, sources.Look, err), x, y);
    } catch (const Error& error) {
      err << "pawnsmith render: " << parts[i].File << ": " << error.what() << "\n";
      complete = false;
    }
    const std::string& label = parts[i].File;
    const int scale = LabelWidth(label, kLabelScale) <= width ? kLabelScale : 1;
    DrawLabel(sheet, x + (width - LabelWidth(label, scale)) / 2, y + height + kLabelMargin, label, scale, kLabelColor);
  }
  return sheet;
}

}  // namespace pawnsmith::app
