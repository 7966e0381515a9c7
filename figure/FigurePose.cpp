#include <initializer_list>

#include "figure/DATMinifig.h"
#include "figure/PoseConstants.h"
#include "figure/SlotTransforms.h"

namespace pawnsmith {

using namespace pose;

namespace {

// The placeholder of the constructor and the empty name of the dialog's "None" give no line.
bool SlotIsUsed(const TDATSubPart& slot) {
  return !slot.SubPart().empty() && slot.SubPart() != "DUMMY";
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

  std::string text;
  for (int i = 0; i < FigureSlotCount; ++i) {
    const TDATSubPart& slot = Slot(i);
    if (SlotIsUsed(slot)) text += slot.GetLineText() + "\r\n";
  }
  FigureText = std::move(text);
}

void TDATMinifig::PlaceArmsNewParts(const PoseAngles& a) {
  TDATSubPart& leftArm = Slot(SlotLeftArm);
  TDATSubPart& leftHand = Slot(SlotLeftHand);
  TDATSubPart& leftTool = Slot(SlotLeftTool);
  TDATSubPart& rightArm = Slot(SlotRightArm);
  TDATSubPart& rightHand = Slot(SlotRightHand);
  TDATSubPart& rightTool = Slot(SlotRightTool);

  leftArm.SetSubPart("981.dat");
  leftHand.SetSubPart("983.dat");
  rightArm.SetSubPart("982.dat");
  rightHand.SetSubPart("983.dat");

  for (TDATSubPart* slot : {&leftHand, &leftTool}) ApplyRz(*slot, a.LHandAngle);
  for (TDATSubPart* slot : {&leftHand, &leftTool}) ApplyFixed(*slot, NewLeftHandMount);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) ApplyRx(*slot, a.LArmAngle);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) ApplyFixed(*slot, NewLeftArmMount);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) slot->Translate(0, -12, 0);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) ApplyRx(*slot, a.HipsAngle);

  for (TDATSubPart* slot : {&rightHand, &rightTool}) ApplyRz(*slot, a.RHandAngle);
  for (TDATSubPart* slot : {&rightHand, &rightTool}) ApplyFixed(*slot, NewRightHandMount);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) ApplyRx(*slot, a.RArmAngle);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) ApplyFixed(*slot, NewRightArmMount);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) slot->Translate(0, -12, 0);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) ApplyRx(*slot, a.HipsAngle);
}

void TDATMinifig::PlaceArmsOldParts(const PoseAngles& a) {
  TDATSubPart& leftArm = Slot(SlotLeftArm);
  TDATSubPart& leftHand = Slot(SlotLeftHand);
  TDATSubPart& leftTool = Slot(SlotLeftTool);
  TDATSubPart& rightArm = Slot(SlotRightArm);
  TDATSubPart& rightHand = Slot(SlotRightHand);
  TDATSubPart& rightTool = Slot(SlotRightTool);

  leftArm.SetSubPart("976.dat");
  leftHand.SetSubPart("977.dat");
  rightArm.SetSubPart("975.dat");
  rightHand.SetSubPart("977.dat");

  for (TDATSubPart* slot : {&leftHand, &leftTool}) slot->Translate(0, -4, 0);
  for (TDATSubPart* slot : {&leftHand, &leftTool}) ApplyRx(*slot, a.LHandAngle);
  for (TDATSubPart* slot : {&leftHand, &leftTool}) ApplyFixed(*slot, OldLeftHandMount);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) ApplyFixed(*slot, OldLeftShoulderIn);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) ApplyRx(*slot, a.LArmAngle);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) ApplyFixed(*slot, OldLeftShoulderOut);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) slot->Translate(0, -12, 0);
  for (TDATSubPart* slot : {&leftArm, &leftHand, &leftTool}) ApplyRx(*slot, a.HipsAngle);

  for (TDATSubPart* slot : {&rightHand, &rightTool}) slot->Translate(0, -4, 0);
  for (TDATSubPart* slot : {&rightHand, &rightTool}) ApplyRx(*slot, a.RHandAngle);
  for (TDATSubPart* slot : {&rightHand, &rightTool}) ApplyFixed(*slot, OldRightHandMount);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) ApplyFixed(*slot, OldRightShoulderIn);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) ApplyRx(*slot, a.RArmAngle);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) ApplyFixed(*slot, OldRightShoulderOut);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) slot->Translate(0, -12, 0);
  for (TDATSubPart* slot : {&rightArm, &rightHand, &rightTool}) ApplyRx(*slot, a.HipsAngle);
}

}  // namespace pawnsmith
