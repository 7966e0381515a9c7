#include <initializer_list>

#include "figure/DATMinifig.h"
#include "figure/FinitePlacement.h"
#include "figure/PoseConstants.h"
#include "figure/SlotTable.h"
#include "figure/SlotTransforms.h"

namespace pawnsmith {

using namespace pose;

namespace {

// One side's arm with its hand and tool. Each slot's placement only depends on the transforms
// applied to it, so one side can be posed completely before the other.
struct ArmSlots {
  TDATSubPart& arm;
  TDATSubPart& hand;
  TDATSubPart& tool;
};

// The hand turns in its mount, then the whole arm turns in its own and follows the hips.
void PoseNewArm(const ArmSlots& side, float handAngle, const Placement& handMount, float armAngle,
                const Placement& armMount, float hipsAngle) {
  for (TDATSubPart* slot : {&side.hand, &side.tool}) {
    ApplyRz(*slot, handAngle);
    ApplyFixed(*slot, handMount);
  }
  for (TDATSubPart* slot : {&side.arm, &side.hand, &side.tool}) {
    ApplyRx(*slot, armAngle);
    ApplyFixed(*slot, armMount);
    slot->Translate(0, -12, 0);
    ApplyRx(*slot, hipsAngle);
  }
}

// The old parts turn the hand about X and the arm between an inner and an outer shoulder mount.
void PoseOldArm(const ArmSlots& side, float handAngle, const Placement& handMount,
                const Placement& shoulderIn, float armAngle, const Placement& shoulderOut,
                float hipsAngle) {
  for (TDATSubPart* slot : {&side.hand, &side.tool}) {
    slot->Translate(0, -4, 0);
    ApplyRx(*slot, handAngle);
    ApplyFixed(*slot, handMount);
  }
  for (TDATSubPart* slot : {&side.arm, &side.hand, &side.tool}) {
    ApplyFixed(*slot, shoulderIn);
    ApplyRx(*slot, armAngle);
    ApplyFixed(*slot, shoulderOut);
    slot->Translate(0, -12, 0);
    ApplyRx(*slot, hipsAngle);
  }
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

  // The placement operations set the slot's own part again, so pass a copy of its name.
  PlaceTool(std::string(Slot(SlotLeftTool).SubPart()), 'l', a.LToolAngle, "");
  PlaceTool(std::string(Slot(SlotRightTool).SubPart()), 'r', a.RToolAngle, "");

  TDATSubPart& hips = Slot(SlotHips);
  hips.Translate(0, -12, 0);
  ApplyRx(hips, a.HipsAngle);

  TDATSubPart& torso = Slot(SlotTorso);
  torso.Translate(0, -44, 0);
  ApplyRx(torso, a.HipsAngle);

  PlaceHeadgearAccessory(std::string(Slot(SlotHatAccessory).SubPart()), "", a.HatAccAngle, "");

  TDATSubPart& accessory = Slot(SlotHatAccessory);
  TDATSubPart& hat = Slot(SlotHat);
  TDATSubPart& head = Slot(SlotHead);
  ApplyRy(hat, a.HatAngle);
  ApplyRy(accessory, a.HatAngle);
  for (TDATSubPart* slot : {&head, &hat, &accessory}) ApplyRy(*slot, a.HeadAngle);
  for (TDATSubPart* slot : {&head, &hat, &accessory}) slot->Translate(0, -68, 0);
  for (TDATSubPart* slot : {&head, &hat, &accessory}) ApplyRx(*slot, a.HipsAngle);

  // The neckwear's head offsets act on the head group after its tilt.
  PlaceNeckwear(std::string(Slot(SlotNeckwear).SubPart()), "");
  ApplyRx(Slot(SlotNeckwear), a.HipsAngle);

  if (UseOldParts)
    PlaceArmsOldParts(a);
  else
    PlaceArmsNewParts(a);

  TDATSubPart& leftLeg = Slot(SlotLeftLeg);
  TDATSubPart& leftFoot = Slot(SlotLeftFootwear);
  ApplyRy(leftFoot, a.LFootAngle);
  leftFoot.Translate(11, 28, 1);
  ApplyRx(leftLeg, a.LLegAngle);
  ApplyRx(leftFoot, a.LLegAngle);

  TDATSubPart& rightLeg = Slot(SlotRightLeg);
  TDATSubPart& rightFoot = Slot(SlotRightFootwear);
  ApplyRy(rightFoot, a.RFootAngle);
  rightFoot.Translate(-11, 28, 1);
  ApplyRx(rightLeg, a.RLegAngle);
  ApplyRx(rightFoot, a.RLegAngle);

  // The pose can carry a huge offset that its instruction left writable past the writer's range.
  for (int i = 0; i < FigureSlotCount; ++i) {
    if (SlotHoldsPart(Slot(i))) RequireWritablePlacement(Slot(i), PlacementSource(i));
  }
}

void TDATMinifig::PlaceArmsNewParts(const PoseAngles& a) {
  ArmSlots left{Slot(SlotLeftArm), Slot(SlotLeftHand), Slot(SlotLeftTool)};
  ArmSlots right{Slot(SlotRightArm), Slot(SlotRightHand), Slot(SlotRightTool)};
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (!SlotHasPartList(slot)) Slot(slot).SetSubPart(FixedPart(slot, false));
  PoseNewArm(left, a.LHandAngle, NewLeftHandMount, a.LArmAngle, NewLeftArmMount, a.HipsAngle);
  PoseNewArm(right, a.RHandAngle, NewRightHandMount, a.RArmAngle, NewRightArmMount, a.HipsAngle);
}

void TDATMinifig::PlaceArmsOldParts(const PoseAngles& a) {
  ArmSlots left{Slot(SlotLeftArm), Slot(SlotLeftHand), Slot(SlotLeftTool)};
  ArmSlots right{Slot(SlotRightArm), Slot(SlotRightHand), Slot(SlotRightTool)};
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (!SlotHasPartList(slot)) Slot(slot).SetSubPart(FixedPart(slot, true));
  PoseOldArm(left, a.LHandAngle, OldLeftHandMount, OldLeftShoulderIn, a.LArmAngle,
             OldLeftShoulderOut, a.HipsAngle);
  PoseOldArm(right, a.RHandAngle, OldRightHandMount, OldRightShoulderIn, a.RArmAngle,
             OldRightShoulderOut, a.HipsAngle);
}

}  // namespace pawnsmith
