// The pose: every slot placed anew from the identity by its own chain of transforms, and the
// figure text. Each slot's placement depends only on the transforms applied to it, so a slot
// can be placed alone (PlaceSlot) with the very operations the whole figure uses.
#include <initializer_list>

#include "figure/DATMinifig.h"
#include "figure/FinitePlacement.h"
#include "figure/PoseConstants.h"
#include "figure/SlotTable.h"
#include "figure/SlotTransforms.h"

namespace pawnsmith {

using namespace pose;

namespace {

// The order the whole figure places its slots in: the tools' and the accessory's instructions
// are walked (and may fail) before the neckwear's, as they always were.
constexpr std::array<int, FigureSlotCount> kPlacingOrder{
    SlotLeftTool,  SlotRightTool, SlotHips,     SlotTorso,     SlotHatAccessory, SlotHat,
    SlotHead,      SlotNeckwear,  SlotLeftArm,  SlotLeftHand,  SlotRightArm,     SlotRightHand,
    SlotLeftLeg,   SlotLeftFootwear, SlotRightLeg, SlotRightFootwear, SlotHipAccessory};

// One side's mounts and angles.
struct ArmSide {
  float ArmAngle;
  float HandAngle;
  const Placement& HandMount;
  const Placement& ArmMount;       // new arms
  const Placement& ShoulderIn;     // old arms
  const Placement& ShoulderOut;
};

ArmSide LeftSide(const PoseAngles& a) {
  return {a.LArmAngle, a.LHandAngle, NewLeftHandMount, NewLeftArmMount, OldLeftShoulderIn, OldLeftShoulderOut};
}
ArmSide RightSide(const PoseAngles& a) {
  return {a.RArmAngle, a.RHandAngle, NewRightHandMount, NewRightArmMount, OldRightShoulderIn, OldRightShoulderOut};
}
const Placement& OldHandMount(bool left) { return left ? OldLeftHandMount : OldRightHandMount; }

// The new arm turns in its mount and follows the hips.
void NewArmChain(TDATElement& slot, const ArmSide& side, float hipsAngle) {
  ApplyRx(slot, side.ArmAngle);
  ApplyFixed(slot, side.ArmMount);
  slot.Translate(0, -12, 0);
  ApplyRx(slot, hipsAngle);
}

// The old arm turns between an inner and an outer shoulder mount.
void OldArmChain(TDATElement& slot, const ArmSide& side, float hipsAngle) {
  ApplyFixed(slot, side.ShoulderIn);
  ApplyRx(slot, side.ArmAngle);
  ApplyFixed(slot, side.ShoulderOut);
  slot.Translate(0, -12, 0);
  ApplyRx(slot, hipsAngle);
}

// The hand (and the tool in it) turns in its mount, then follows the arm.
void HandChain(TDATElement& slot, const ArmSide& side, bool oldParts, bool left, float hipsAngle) {
  if (oldParts) {
    slot.Translate(0, -4, 0);
    ApplyRx(slot, side.HandAngle);
    ApplyFixed(slot, OldHandMount(left));
    OldArmChain(slot, side, hipsAngle);
  } else {
    ApplyRz(slot, side.HandAngle);
    ApplyFixed(slot, side.HandMount);
    NewArmChain(slot, side, hipsAngle);
  }
}

// A side wears the old arm set only while its arm and hand are the standard ones (or the hand
// is left off): a chosen arm or hand is made for the new arm, so its side takes the new set.
}  // namespace

bool TDATMinifig::SideWearsOldParts(bool left) const {
  const TDATMinifig& figure = *this;
  if (!figure.UseOldParts) return false;
  const int arm = left ? SlotLeftArm : SlotRightArm;
  const int hand = left ? SlotLeftHand : SlotRightHand;
  const std::string_view handPart = figure.Slot(hand).SubPart();
  return HoldsStandardPart(arm, figure.Slot(arm).SubPart()) &&
         (HoldsStandardPart(hand, handPart) || !SlotHoldsPart(handPart));
}

namespace {

// The head group turns with the head, rises to the neck and tilts with the hips.
void HeadChain(TDATElement& slot, const PoseAngles& a) {
  ApplyRy(slot, a.HeadAngle);
  slot.Translate(0, -68, 0);
  ApplyRx(slot, a.HipsAngle);
}

}  // namespace

void TDATMinifig::GenerateFigure(std::string& FigureText, float HatAccAngle, float HatAngle,
                                 float HeadAngle, float LArmAngle, float LHandAngle,
                                 float LToolAngle, float RArmAngle, float RHandAngle,
                                 float RToolAngle, float HipsAngle, float LLegAngle,
                                 float RLegAngle, float LFootAngle, float RFootAngle) {
  GenerateFigure(FigureText, PoseAngles{HatAccAngle, HatAngle, HeadAngle, LArmAngle, LHandAngle,
                                        LToolAngle, RArmAngle, RHandAngle, RToolAngle, HipsAngle,
                                        LLegAngle, RLegAngle, LFootAngle, RFootAngle});
}

void TDATMinifig::GenerateFigure(std::string& FigureText, const PoseAngles& a) {
  PlaceFigure(a);
  std::string text;
  for (int i = 0; i < FigureSlotCount; ++i) {
    const TDATSubPart& slot = Slot(i);
    if (SlotHoldsPart(slot)) text += slot.GetLineText() + "\r\n";
  }
  FigureText = std::move(text);
}

void TDATMinifig::PlaceFigure(const PoseAngles& a) {
  // Every placement starts afresh, so the same slots and angles always give the same text.
  for (int i = 0; i < FigureSlotCount; ++i) Slot(i).Matrix = TDATMatrix::Identity();
  for (const int slot : kPlacingOrder) PlaceSlot(slot, a);
  // The pose can carry a huge offset that its instruction left writable past the writer's range.
  for (int i = 0; i < FigureSlotCount; ++i) {
    if (SlotHoldsPart(Slot(i))) RequireWritablePlacement(Slot(i), PlacementSource(i));
  }
}

void TDATMinifig::PlaceSlot(int slot, const PoseAngles& a) {
  TDATSubPart& part = Slot(slot);
  part.Matrix = TDATMatrix::Identity();
  // The placement operations set the slot's own part again, so they take a copy of its name.
  const std::string name(part.SubPart());
  const bool left = slot == SlotLeftArm || slot == SlotLeftHand || slot == SlotLeftTool;
  const ArmSide side = left ? LeftSide(a) : RightSide(a);
  const bool oldParts = SideWearsOldParts(left);
  switch (slot) {
    case SlotHatAccessory:
      PlaceHeadgearAccessory(name, "", a.HatAccAngle, "");
      ApplyRy(part, a.HatAngle);
      HeadChain(part, a);
      ApplyHeadOffsets(part);
      break;
    case SlotHat:
      ApplyRy(part, a.HatAngle);
      HeadChain(part, a);
      ApplyHeadOffsets(part);
      break;
    case SlotHead:
      HeadChain(part, a);
      ApplyHeadOffsets(part);
      break;
    case SlotNeckwear:
      // Its head offsets act on the head group after its tilt (ApplyHeadOffsets).
      // Setting the name again gives it the extension ".DAT", as every placement operation does.
      if (!name.empty()) {
        part.SetSubPart(name);
        WalkNeckwearInstruction(&part, {});
      }
      ApplyRx(part, a.HipsAngle);
      break;
    case SlotTorso:
      part.Translate(0, -44, 0);
      ApplyRx(part, a.HipsAngle);
      break;
    case SlotHips:
    case SlotHipAccessory:
      part.Translate(0, -12, 0);
      ApplyRx(part, a.HipsAngle);
      break;
    case SlotLeftArm:
    case SlotRightArm:
      if (HoldsStandardPart(slot, name)) part.SetSubPart(FixedPart(slot, oldParts));
      if (oldParts)
        OldArmChain(part, side, a.HipsAngle);
      else
        NewArmChain(part, side, a.HipsAngle);
      break;
    case SlotLeftHand:
    case SlotRightHand:
      if (HoldsStandardPart(slot, name)) part.SetSubPart(FixedPart(slot, oldParts));
      HandChain(part, side, oldParts, left, a.HipsAngle);
      break;
    case SlotLeftTool:
    case SlotRightTool:
      PlaceTool(name, left ? 'l' : 'r', left ? a.LToolAngle : a.RToolAngle, "");
      HandChain(part, side, oldParts, left, a.HipsAngle);
      break;
    case SlotLeftLeg:
      ApplyRx(part, a.LLegAngle);
      break;
    case SlotLeftFootwear:
      ApplyRy(part, a.LFootAngle);
      part.Translate(11, 28, 1);
      ApplyRx(part, a.LLegAngle);
      break;
    case SlotRightLeg:
      ApplyRx(part, a.RLegAngle);
      break;
    case SlotRightFootwear:
      ApplyRy(part, a.RFootAngle);
      part.Translate(-11, 28, 1);
      ApplyRx(part, a.RLegAngle);
      break;
    default:
      break;
  }
}

}  // namespace pawnsmith
