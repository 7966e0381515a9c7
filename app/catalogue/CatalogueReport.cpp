/*
 * Turns a finished CatalogueReport into output, either one JSON object for programs or a listing
 * for a person. Both writers read the report and change nothing in it: the boxes, selections and
 * colours arrive settled, and a negative selection stands for none. Folders and entry texts go
 * from Windows-1252 to UTF-8 on their way out. Neither writer flushes the stream or tests it,
 * which is left to the caller.
 */
#include "app/catalogue/CatalogueReport.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "figure/SlotTable.h"
#include "base/Text1252.h"

namespace pawnsmith::app {

namespace {

// Keeps the members in the order they are added: slot order for the boxes.
using Json = nlohmann::ordered_json;

Json Texts(const std::vector<std::string>& texts) {
  // Made an array explicitly: a default Json is null, and an empty list would then print as null
  // instead of [].
  Json array = Json::array();
  for (const std::string& text : texts) array.push_back(Utf8From1252(text));
  return array;
}

// Serves part boxes and colour boxes alike, since both have Items and Selected. A missing
// selection goes out as its negative number.
template <typename Box>
Json BoxJson(const Box& box) {
  return Json{{"items", Texts(box.Items)}, {"selected", box.Selected}};
}

std::string Shown(const std::string& folder) {
  return folder.empty() ? "(not set)" : Utf8From1252(folder);
}

// Passing -1 as the selection marks no line, because an index is never negative; lists without a
// selection are printed that way.
void WriteEntries(std::ostream& out, const std::vector<std::string>& items, int selected) {
  if (items.empty()) out << "    (empty)\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    out << (static_cast<int>(i) == selected ? "  > " : "    ") << Utf8From1252(items[i]) << "\n";
}

std::string Selection(int selected) {
  return selected < 0 ? "no selection" : "selected: " + std::to_string(selected);
}

}  // namespace

void WriteCatalogueJson(const CatalogueReport& report, std::ostream& out) {
  // The boxes become members keyed by name, so names must differ within a kind: a second box of
  // the same name would replace the first.
  Json partBoxes = Json::object();
  for (const PartBox& box : report.Parts.Boxes) partBoxes[box.Name] = BoxJson(box);
  Json colorBoxes = Json::object();
  for (const ColorBox& box : report.Colors.Boxes) colorBoxes[box.Name] = BoxJson(box);
  Json slotColors = Json::array();
  for (const std::int32_t color : report.Slots) slotColors.push_back(color);

  const Json json{
      {"ldrawFolder", Utf8From1252(report.LDrawFolder)},
      {"l3labFolder", Utf8From1252(report.L3LabFolder)},
      {"ldviewFolder", Utf8From1252(report.LDViewFolder)},
      {"partBoxes", partBoxes},
      {"accessoriesF", Texts(report.Parts.AccessoriesF)},
      {"accessoriesV", Texts(report.Parts.AccessoriesV)},
      {"colorBoxes", colorBoxes},
      {"slotColors", slotColors},
      {"backgroundColor", report.BackgroundColor},
  };
  // dump throws on a string that is not valid UTF-8, so texts in Windows-1252 have to be converted
  // before they reach it.
  out << json.dump(2) << "\n";
}

void WriteCatalogueText(const CatalogueReport& report, std::ostream& out) {
  out << "LDraw folder:   " << Shown(report.LDrawFolder) << "\n"
      << "L3Lab folder:   " << Shown(report.L3LabFolder) << "\n"
      << "LDView folder:  " << Shown(report.LDViewFolder) << "\n";

  out << "\nPart boxes, in slot order (\">\" marks the selection):\n";
  for (const PartBox& box : report.Parts.Boxes) {
    out << "\n" << box.Name << " (" << Facts(box.Slot).CommandName << ", " << box.Items.size()
        << (box.Items.size() == 1 ? " entry, " : " entries, ") << Selection(box.Selected) << ")\n";
    WriteEntries(out, box.Items, box.Selected);
  }
  if (report.LDrawFolder.empty())
    out << "\n(No LDraw folder is set: the dialog opens with a warning and empty part boxes.)\n";

  out << "\nHeadgear accessories of family \"f\" (" << report.Parts.AccessoriesF.size()
      << "), in the order of parts.lst:\n";
  WriteEntries(out, report.Parts.AccessoriesF, -1);
  out << "\nHeadgear accessories of family \"v\" (" << report.Parts.AccessoriesV.size()
      << "), in the order of parts.lst:\n";
  WriteEntries(out, report.Parts.AccessoriesV, -1);

  // The colour boxes hold the same entries; a person reads them once.
  const auto& colorItems = report.Colors.Boxes[0].Items;
  out << "\nColour entries (" << colorItems.size()
      << "), offered in this order by each of the seventeen colour boxes:\n";
  WriteEntries(out, colorItems, -1);
  out << "\nColour boxes and slot colours, in slot order:\n";
  for (const ColorBox& box : report.Colors.Boxes) {
    std::string name = std::string(box.Name) + " (" + std::string(Facts(box.Slot).CommandName) + ")";
    // Pads the name to 32 characters to align the column. The max matters because resize alone
    // would cut a longer name.
    name.resize(std::max<std::size_t>(name.size(), 32), ' ');
    // The slot's colour and the box's selection are separate values: a box may show a text that
    // matches none of its entries, and is then marked as having no selection.
    out << "  " << name << " colour " << report.Slots[box.Slot] << ", shows ";
    if (box.Selected >= 0) out << "\"" << Utf8From1252(box.Text) << "\" (entry " << box.Selected << ")";
    else out << "\"" << Utf8From1252(box.Text) << "\" (no selection)";
    out << "\n";
  }

  // Red is the lowest byte: 16744448 is 0xFF8000 and prints as red 0, green 128, blue 255. The
  // shifts work on an unsigned copy, so a negative value brings in no sign bits.
  const std::uint32_t bgr = static_cast<std::uint32_t>(report.BackgroundColor);
  out << "\nPreview background colour: " << report.BackgroundColor << " (red " << (bgr & 0xFF)
      << ", green " << ((bgr >> 8) & 0xFF) << ", blue " << ((bgr >> 16) & 0xFF) << ")\n";
}

}  // namespace pawnsmith::app
