// The slot table's look-ups, and the one place that knows the placeholder of an empty slot.
#include "figure/SlotTable.h"

#include "base/Text1252.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith {

namespace {
// The part name the figure's template line gives a slot that holds nothing.
constexpr std::string_view kPlaceholderPart = "DUMMY";
}  // namespace

std::array<bool, FigureSlotCount> SlotsMovedBy(int slot) {
  std::array<bool, FigureSlotCount> moved{};
  for (int other = 0; other < FigureSlotCount; ++other) moved[static_cast<std::size_t>(other)] = SlotHangsFrom(other, slot);
  return moved;
}

std::optional<int> SlotFromCommandName(std::string_view name) {
  for (const SlotFacts& facts : kSlotTable)
    if (facts.CommandName == name) return facts.Slot;
  return std::nullopt;
}

std::string SlotCommandNameList() {
  std::string list;
  for (const SlotFacts& facts : kSlotTable) {
    if (!list.empty()) list += ", ";
    list += facts.CommandName;
  }
  return list;
}

bool SlotHoldsPart(std::string_view subPart) { return !subPart.empty() && subPart != kPlaceholderPart; }

bool HoldsStandardPart(int slot, std::string_view subPart) {
  if (!SlotHasStandardPart(slot)) return false;
  if (!SlotHoldsPart(subPart)) return slot == SlotLeftArm || slot == SlotRightArm;
  const FixedSlotParts& names = Facts(slot).FixedParts;
  const std::string_view key = PartKey(subPart);
  for (const std::string_view name : {names.New, names.Old, names.Current})
    if (EqualsNoCase(key, PartKey(name))) return true;
  return false;
}

bool SlotHoldsPart(const TDATSubPart& slot) { return SlotHoldsPart(slot.SubPart()); }

}  // namespace pawnsmith
