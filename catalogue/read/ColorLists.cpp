/*
 * Turns the "Colors" and "Color Defaults" sections into box entries, starting slot colours and
 * starting selections, and a colour name back into its number. The boxes have to be filled before
 * anything is selected, because a default is sought among a box's own entries; LoadColorLists
 * keeps that order. Slot colours and selections both walk kColorDefaults and read the same number
 * text, so the two agree on the setting they start from.
 */
#include "catalogue/read/ColorLists.h"

#include "base/DecimalInteger.h"
#include "base/Text1252.h"
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith {

namespace {

constexpr const char* kColorsSection = "Colors";
constexpr const char* kColorDefaultsSection = "Color Defaults";

std::string DefaultNumberText(const IniFile& miniPart, const ColorDefault& d) {
  return miniPart.ReadString(kColorDefaultsSection, d.Key, d.Fallback);
}

}  // namespace

// First and second slots together cover 0 to 16 once each, so a complete pass leaves no slot with
// an old colour.
const std::array<ColorDefault, 13> kColorDefaults = {{
    {"Hat Acc", "0", 0, -1},
    {"Hat", "0", 1, -1},
    {"Head", "14", 2, -1},
    {"Neck", "0", 3, -1},
    {"Torso", "0", 4, -1},
    {"Arms", "0", 5, 8},
    {"Hands", "14", 6, 9},
    {"LTool", "0", 7, -1},
    {"RTool", "0", 10, -1},
    {"Hips", "0", 11, -1},
    {"Legs", "0", 12, 14},
    {"Shoes", "0", 13, 15},
    {"Hip Acc", "0", 16, -1},
}};

// Each box stands at the index equal to its slot, which SelectDefaultColors relies on when it
// indexes Boxes by slot.
ColorLists::ColorLists()
    : Boxes{{
          {"cboHatAccC", 0, {}, -1, "Choose Color"},
          {"cboHatC", 1, {}, -1, "Choose Color"},
          {"cboHeadC", 2, {}, -1, "Choose Color"},
          {"cboNeckC", 3, {}, -1, "Choose Color"},
          {"cboTorsoC", 4, {}, -1, "Choose Color"},
          {"cboLArmC", 5, {}, -1, "Select Color"},
          {"cboLHandC", 6, {}, -1, "Select Color"},
          {"cboLToolC", 7, {}, -1, "Choose Color"},
          {"cboRArmC", 8, {}, -1, "Select Color"},
          {"cboRHandC", 9, {}, -1, "Select Color"},
          {"cboRToolC", 10, {}, -1, "Choose Color"},
          {"cboHipsC", 11, {}, -1, "Choose Color"},
          {"cboLLegC", 12, {}, -1, "Choose Color"},
          {"cboLFootC", 13, {}, -1, "Choose Color"},
          {"cboRLegC", 14, {}, -1, "Choose Color"},
          {"cboRFootC", 15, {}, -1, "Choose Color"},
          {"cboHipAccC", 16, {}, -1, "Choose Color"},
      }} {}

ColorLists BuildColorBoxes(const IniFile& miniPart) {
  ColorLists lists;
  std::vector<std::string> names;
  for (const IniLine& line : miniPart.SectionLines(kColorsSection)) {
    // A line without "=" offers its whole text as a name with an empty number, which fails
    // when picked.
    const std::string number = line.IsEntry ? line.Key : "";
    const std::string name = line.IsEntry ? line.Value : line.Text;
    names.push_back(name);
    // Key and value change places: the entry 4=Red becomes "Red=4", so that ColorNumberOf can
    // search by name.
    lists.ColorNumbers.push_back(name + "=" + number);
  }
  for (ColorBox& box : lists.Boxes) box.Items = names;
  return lists;
}

bool OffersColor(const IniFile& miniPart, std::int32_t color) {
  for (const IniLine& line : miniPart.SectionLines(kColorsSection))
    if (line.IsEntry && TryParseDecimalInteger(line.Key) == color) return true;
  return false;
}

void ApplyColorDefaults(const IniFile& miniPart, SlotColors& slots) {
  for (const ColorDefault& d : kColorDefaults) {
    // Parsed before either slot is written, so a bad value leaves both slots of its key unchanged.
    const std::int32_t color = ParseDecimalInteger(DefaultNumberText(miniPart, d));
    slots[d.Slot] = color;
    if (d.SecondSlot >= 0) slots[d.SecondSlot] = color;
  }
}

void SelectDefaultColors(const IniFile& miniPart, ColorLists& lists) {
  for (const ColorDefault& d : kColorDefaults) {
    // The number text serves as a key of "Colors": without a "Head" default, 14 is looked up there
    // and the name found is sought in box 2.
    const std::string name = miniPart.ReadString(kColorsSection, DefaultNumberText(miniPart, d),
                                                 "Black");
    for (const int slot : {d.Slot, d.SecondSlot}) {
      if (slot < 0) continue;
      ColorBox& box = lists.Boxes[slot];
      // Reset before the search, so that a repeated call without a match keeps no earlier
      // selection.
      box.Selected = -1;
      box.Text.clear();
      for (std::size_t i = 0; i < box.Items.size(); ++i) {
        if (EqualsNoCase(box.Items[i], name)) {
          box.Selected = static_cast<int>(i);
          box.Text = box.Items[i];
          break;
        }
      }
    }
  }
}

void LoadColorLists(const IniFile& miniPart, ColorLists& lists, SlotColors& slots) {
  lists = BuildColorBoxes(miniPart);
  ApplyColorDefaults(miniPart, slots);
  SelectDefaultColors(miniPart, lists);
}

std::int32_t ColorNumberOf(const ColorLists& lists, std::string_view name) {
  // Stays empty when no line matches, and the parse at the end then throws as it does for a
  // malformed number.
  std::string_view number;
  for (const std::string& line : lists.ColorNumbers) {
    const std::size_t eq = line.find('=');
    if (EqualsNoCase(std::string_view(line).substr(0, eq), name)) {
      number = std::string_view(line).substr(eq + 1);
      break;
    }
  }
  return ParseDecimalInteger(number);
}

}  // namespace pawnsmith
