#pragma once
// The body slots of a figure: the element positions every part of the program shares. The
// hip accessory came last, so that the sixteen slots before it keep their numbers.
#include <array>

namespace pawnsmith {

enum FigureSlot : int {
  SlotHatAccessory = 0,
  SlotHat = 1,
  SlotHead = 2,
  SlotNeckwear = 3,
  SlotTorso = 4,
  SlotLeftArm = 5,
  SlotLeftHand = 6,
  SlotLeftTool = 7,
  SlotRightArm = 8,
  SlotRightHand = 9,
  SlotRightTool = 10,
  SlotHips = 11,
  SlotLeftLeg = 12,
  SlotLeftFootwear = 13,
  SlotRightLeg = 14,
  SlotRightFootwear = 15,
  SlotHipAccessory = 16,
};

inline constexpr int FigureSlotCount = 17;

// Whether an order of the slots names every slot once: an order one slot short would repeat
// slot 0 in its last place. For static_assert on each such order.
constexpr bool NamesEverySlotOnce(const std::array<int, FigureSlotCount>& order) {
  std::array<int, FigureSlotCount> seen{};
  for (const int slot : order)
    if (slot < 0 || slot >= FigureSlotCount || seen[static_cast<std::size_t>(slot)]++ != 0) return false;
  return true;
}

}  // namespace pawnsmith
