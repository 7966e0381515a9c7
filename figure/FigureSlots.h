#pragma once
// The body slots of a figure: the element positions every part of the program shares. The
// hip accessory came last, so that the sixteen slots before it keep their numbers.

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

}  // namespace pawnsmith
