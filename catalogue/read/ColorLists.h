#pragma once
// The colour boxes, the name-to-number list and the slot colours the dialog starts with, as
// plain data.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/IniFile.h"
#include "figure/FigureSlots.h"

namespace pawnsmith {

// The colour number of each slot.
using SlotColors = std::array<std::int32_t, FigureSlotCount>;

struct ColorBox {
  const char* Name;  // cboHatAccC, ...
  int Slot;
  std::vector<std::string> Items;  // colour names in the order of "Colors"
  int Selected = -1;               // -1: no selection
  std::string Text;                // what the box shows
};

struct ColorLists {
  // One line per line of "Colors", in order: name "=" number.
  std::vector<std::string> ColorNumbers;
  // The colour boxes in slot order.
  std::array<ColorBox, FigureSlotCount> Boxes;

  ColorLists();
};

// One key of "Color Defaults" and the slots it sets.
struct ColorDefault {
  const char* Key;
  const char* Fallback;  // the number text when the key is missing
  int Slot;
  int SecondSlot;        // the right-hand slot that starts like the left one, or -1
};
extern const std::array<ColorDefault, 13> kColorDefaults;

// Fills ColorNumbers and the boxes' entries from "Colors" (no selections yet).
ColorLists BuildColorBoxes(const IniFile& miniPart);

// Sets the slots from "Color Defaults", key by key in the table's order. A value that is not a
// decimal integer throws EConvertError; the slots set before it keep their new colours.
void ApplyColorDefaults(const IniFile& miniPart, SlotColors& slots);

// Selects each box's starting entry: the name "Colors" gives the default's number text (or
// "Black"), matched without regard to case; no match leaves the box empty.
void SelectDefaultColors(const IniFile& miniPart, ColorLists& lists);

// The colour table's part of the start-up, in order: boxes, slot colours, selections. When a
// default is not a number it throws after the boxes are filled and the earlier slots are set;
// then no box has a selection. The preview's materials are the dialog's to make, after this.
void LoadColorLists(const IniFile& miniPart, ColorLists& lists, SlotColors& slots);

// Whether a line of "Colors" offers the colour number (its number text read as a decimal
// integer).
bool OffersColor(const IniFile& miniPart, std::int32_t color);

// The number of a colour name: the first line of ColorNumbers whose name equals it without
// regard to case. A name without a line, or a number that is not a decimal integer, throws
// EConvertError.
std::int32_t ColorNumberOf(const ColorLists& lists, std::string_view name);

}  // namespace pawnsmith
