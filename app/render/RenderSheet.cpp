// pawnsmith render --sheet: every part of one slot's list on the default figure, in a grid,
// each with its file name under it, in one picture or in pages (SheetLayout.h).
#include <algorithm>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/CommandOptions.h"
#include "app/FigureConfiguration.h"
#include "app/render/RenderDrawing.h"
#include "app/render/SheetLayout.h"
#include "base/Errors.h"
#include "compose/editor/FigureEditor.h"
#include "catalogue/read/PartCatalogue.h"
#include "catalogue/read/PlacementInstructions.h"
#include "figure/SlotTable.h"
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith::app {

namespace {

constexpr ui::ColorRef kLabelColor = 0x00000000;
constexpr int kCellWidth = 200, kCellHeight = 240;

// The file names of a list's entries, "None" and entries without one left out.
std::vector<std::string> FilesOf(const std::vector<std::string>& entries) {
  std::vector<std::string> files;
  for (const std::string& entry : entries)
    if (auto file = PartEntryFileName(entry); file && !file->empty()) files.push_back(std::move(*file));
  return files;
}

// A part of the sheet, with the part of the slot it hangs from that it is drawn on: an accessory
// sits only on a headgear of its family, so each is drawn on the first headgear of the list that
// carries that family.
struct SheetPart {
  std::string File;
  std::optional<std::string> Carrier;
};

// Whether the slot's list depends on the part it hangs from (the headgear accessory's, on the
// headgear's attachment string): its parts are then the catalogue's accessories, by family.
bool ListFollowsCarrier(int slot) {
  const int parent = Facts(slot).Parent;
  return parent != kNoParentSlot && Facts(parent).Instruction == SlotInstruction::AttachmentString;
}

std::vector<SheetPart> SheetParts(const PartCatalogue& catalogue, const IniFile& config, int slot) {
  std::vector<SheetPart> parts;
  if (!ListFollowsCarrier(slot)) {
    if (const PartBox* box = catalogue.BoxForSlot(slot))
      for (std::string& file : FilesOf(box->Items)) parts.push_back({std::move(file), std::nullopt});
    return parts;
  }
  const PartBox* hats = catalogue.BoxForSlot(Facts(slot).Parent);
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

// What every cell of a sheet is drawn with.
struct SheetDrawing {
  const Sources& Read;
  const RenderRequest& Request;
  FigureDrawer& Drawer;
  offscreen::OsMesaCanvas& Canvas;
  std::ostream& Err;
  const std::vector<SheetPart>& Parts;
  const SheetLayout& Layout;
};

// Every part is drawn on one canvas by one drawer: the figure's other parts are made once.
Picture DrawPage(const SheetDrawing& sheet, int pageNumber, bool& complete) {
  const SheetLayout& layout = sheet.Layout;
  const SheetPage page = PageOf(layout, pageNumber);
  const Drawing& look = sheet.Read.Look;
  const FigureCatalogue& catalogue = *sheet.Read.Catalogue;
  const int slot = *sheet.Request.SheetSlot;
  Picture picture(page.Width, page.Height, look.Background, look.Transparent);
  for (int cell = 0; cell < page.Count; ++cell) {
    const SheetPart& part = sheet.Parts[static_cast<std::size_t>(page.First + cell)];
    const int x = (cell % page.Grid.Columns) * layout.CellWidth, y = (cell / page.Grid.Columns) * layout.RowHeight();
    try {
      FigureEditor editor;
      ComposeFigure(sheet.Request.Figure, &catalogue, editor);
      if (part.Carrier) editor.ChoosePart(Facts(slot).Parent, *part.Carrier);
      editor.ChoosePart(slot, part.File);
      editor.FigureText();  // places every slot
      sheet.Drawer.Prepare(editor.Figure(), look.View, layout.CellWidth, layout.CellHeight);
      picture.Paste(sheet.Drawer.Draw(sheet.Canvas, look, sheet.Err), x, y);
    } catch (const Error& error) {
      sheet.Err << "pawnsmith render: " << part.File << ": " << error.what() << "\n";
      complete = false;
    }
    const std::vector<std::string_view> lines = LabelLines(part.File, layout);
    for (std::size_t line = 0; line < lines.size(); ++line)
      DrawLabel(picture, x + (layout.CellWidth - LabelWidth(lines[line], layout.LabelScale)) / 2,
                y + LabelLineTop(layout, static_cast<int>(line)), lines[line], layout.LabelScale, kLabelColor);
  }
  return picture;
}

}  // namespace

int SheetCellWidth(const RenderRequest& request) { return request.Width ? request.Width : kCellWidth; }
int SheetCellHeight(const RenderRequest& request) { return request.Height ? request.Height : kCellHeight; }

void DrawSheet(const Sources& sources, const RenderRequest& request, FigureDrawer& drawer,
               offscreen::OsMesaCanvas& canvas, std::ostream& err, bool& complete, const SheetPageSink& sink) {
  const int width = SheetCellWidth(request), height = SheetCellHeight(request);
  if (!sources.Catalogue) throw Error("--sheet draws the parts of a catalogue's list: name one with --config FILE");
  const IniFile& config = sources.Catalogue->File;
  const PartCatalogue catalogue = LoadPartLists(config, LDrawBaseFolder());
  const std::vector<SheetPart> parts = SheetParts(catalogue, config, *request.SheetSlot);
  if (parts.empty()) throw Error("The slot's list in " + sources.Catalogue->Path + " holds no parts");

  std::size_t longestLabel = 0;
  for (const SheetPart& part : parts) longestLabel = std::max(longestLabel, part.File.size());
  const int count = static_cast<int>(parts.size()), longest = static_cast<int>(longestLabel);
  const SheetLayout layout = request.SheetPage || request.AllSheetPages
                                 ? LayOutSheetPages(count, longest, width, height, request.PageGrid)
                                 : LayOutWholeSheet(count, longest, width, height);
  if (request.SheetPage && *request.SheetPage > layout.Pages)
    throw UsageError("--page " + std::to_string(*request.SheetPage) + ": the sheet of " + std::to_string(count) +
                     " parts has " + std::to_string(layout.Pages) + (layout.Pages == 1 ? " page" : " pages") +
                     " at that --size and --grid");
  const SheetDrawing sheet{sources, request, drawer, canvas, err, parts, layout};
  const int first = request.SheetPage.value_or(1), last = request.AllSheetPages ? layout.Pages : first;
  for (int page = first; page <= last; ++page)
    sink(request.AllSheetPages ? PagePath(*request.Output, page, layout.Pages) : *request.Output,
         DrawPage(sheet, page, complete));
}

}  // namespace pawnsmith::app
