/*
 * Translates between slot numbers and command-line names through one table indexed by slot number,
 * searched from the front for the way back.
 */
#include "app/SlotNames.h"

#include <array>

#include "figure/FigureSlots.h"

namespace pawnsmith::app {

namespace {

// The position is the slot number, so the order must follow the slot constants.
constexpr std::array<std::string_view, FigureSlotCount> Names{
    "hat-accessory", "hat",        "head",       "neckwear",  "torso",         "left-arm",
    "left-hand",     "left-tool",  "right-arm",  "right-hand", "right-tool",   "hips",
    "left-leg",      "left-footwear", "right-leg", "right-footwear"};

}  // namespace

std::string_view SlotName(int slot) {
  return slot >= 0 && slot < FigureSlotCount ? Names[static_cast<std::size_t>(slot)] : "";
}

// Matches exactly, case included: "hat" gives 1, "Hat" gives nothing.
std::optional<int> SlotFromName(std::string_view name) {
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Names[static_cast<std::size_t>(slot)] == name) return slot;
  return std::nullopt;
}

// Written out separately from Names, so a changed name has to be changed in both.
std::string_view SlotNameList() {
  return "hat-accessory, hat, head, neckwear, torso, left-arm, left-hand, left-tool, right-arm, "
         "right-hand, right-tool, hips, left-leg, left-footwear, right-leg, right-footwear";
}

}  // namespace pawnsmith::app
