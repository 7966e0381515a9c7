#pragma once
// The one table of a figure's slots: for each slot the names it goes by (on the command line, as
// a template's key, as the dialog's caption and its Lock label), which choices it offers (a part
// list, a colour box, an angle box, an instruction), the slot it hangs from in the pose chain and,
// for the arms and hands, the parts it always wears. Every part of the program asks this table
// rather than keeping its own list; adding a slot property means adding a column here.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "figure/FigureSlots.h"
#include "figure/PoseAngles.h"
#include "ldraw/DATSubPart.h"

namespace pawnsmith {

// What a slot's instruction is.
enum class SlotInstruction {
  None,
  Placement,       // a tool's, the neckwear's or the headgear accessory's placement instruction
  AttachmentString,  // the headgear's string that places the accessory on it
};

// The standard part of an arm or hand slot, by the arm variant (the figure's UseOldParts), and
// the name the library now gives the new one (981 moved to 3819): a slot holding any of the
// three wears the standard part, written by the variant's name.
struct FixedSlotParts {
  std::string_view New;
  std::string_view Old;
  std::string_view Current;
};

struct SlotFacts {
  FigureSlot Slot;
  std::string_view CommandName;  // "left-tool", as the command line and its messages name it
  std::string_view TemplateKey;  // "Left Tool", the key of a template's section
  std::string_view Caption;      // "Left Tool", the dialog's label above the slot's controls
  std::string_view LockLabel;    // "LTl", the slot's box in the dialog's Lock row
  // The dialog's controls of the slot and its object in the preview scene, by name. No part
  // angle box: the slot has no angle.
  std::string_view PartList;  // "cboLTool"
  std::string_view ColorBox;  // "cboLToolC"
  std::string_view AngleBox;  // "txtLTool"
  std::string_view Preview;   // "LTool"
  SlotInstruction Instruction;
  // The pose angle the slot's angle box gives the figure, and whether it turns the figure the
  // other way round from the box (all but the left hand and tool do); null without an angle box.
  float PoseAngles::*PoseAngle;
  bool PoseNegated;
  // The slot whose angle or instruction moves this one along with it; kNoParentSlot for the
  // roots: the hips (which carry everything above the legs) and each leg.
  int Parent;
  FixedSlotParts FixedParts;  // the arms' and hands' standard parts; empty for the others
};

inline constexpr int kNoParentSlot = -1;

inline constexpr std::array<SlotFacts, FigureSlotCount> kSlotTable{{
    {SlotHatAccessory, "hat-accessory", "Hat Accessory", "Headgear Accessory", "Acc",
     "cboHatAcc", "cboHatAccC", "txtHatAcc", "HatAcc",
     SlotInstruction::Placement, &PoseAngles::HatAccAngle, true, SlotHat, {}},
    {SlotHat, "hat", "Hat", "Headgear", "Hat",
     "cboHat", "cboHatC", "txtHat", "Hat",
     SlotInstruction::AttachmentString, &PoseAngles::HatAngle, true, SlotHead, {}},
    {SlotHead, "head", "Head", "Head", "Hed",
     "cboHead", "cboHeadC", "txtHead", "Head",
     SlotInstruction::None, &PoseAngles::HeadAngle, true, SlotNeckwear, {}},
    {SlotNeckwear, "neckwear", "Neckwear", "Neckwear", "Nck",
     "cboNeck", "cboNeckC", "", "Neck",
     SlotInstruction::Placement, nullptr, false, SlotHips, {}},
    {SlotTorso, "torso", "Torso", "Torso", "Tor",
     "cboTorso", "cboTorsoC", "", "Torso",
     SlotInstruction::None, nullptr, false, SlotHips, {}},
    {SlotLeftArm, "left-arm", "Left Arm", "Left Arm", "LAr",
     "cboLArm", "cboLArmC", "txtLarm", "LArm",
     SlotInstruction::None, &PoseAngles::LArmAngle, true, SlotHips, {"981.dat", "976.dat", "3819.dat"}},
    {SlotLeftHand, "left-hand", "Left Hand", "Left Hand", "LHn",
     "cboLHand", "cboLHandC", "txtLHand", "LHand",
     SlotInstruction::None, &PoseAngles::LHandAngle, false, SlotLeftArm, {"983.dat", "977.dat", "3820.dat"}},
    {SlotLeftTool, "left-tool", "Left Tool", "Left Tool", "LTl",
     "cboLTool", "cboLToolC", "txtLTool", "LTool",
     SlotInstruction::Placement, &PoseAngles::LToolAngle, false, SlotLeftHand, {}},
    {SlotRightArm, "right-arm", "Right Arm", "Right Arm", "RAr",
     "cboRArm", "cboRArmC", "txtRArm", "RArm",
     SlotInstruction::None, &PoseAngles::RArmAngle, true, SlotHips, {"982.dat", "975.dat", "3818.dat"}},
    {SlotRightHand, "right-hand", "Right Hand", "Right Hand", "RHn",
     "cboRHand", "cboRHandC", "txtRHand", "RHand",
     SlotInstruction::None, &PoseAngles::RHandAngle, true, SlotRightArm, {"983.dat", "977.dat", "3820.dat"}},
    {SlotRightTool, "right-tool", "Right Tool", "Right Tool", "RTl",
     "cboRTool", "cboRToolC", "txtRTool", "RTool",
     SlotInstruction::Placement, &PoseAngles::RToolAngle, true, SlotRightHand, {}},
    {SlotHips, "hips", "Hips", "Hips", "Hip",
     "cboHips", "cboHipsC", "txtHips", "Hip",
     SlotInstruction::None, &PoseAngles::HipsAngle, true, kNoParentSlot, {}},
    {SlotLeftLeg, "left-leg", "Left Leg", "Left Leg", "LLg",
     "cboLLeg", "cboLLegC", "txtLLeg", "LLeg",
     SlotInstruction::None, &PoseAngles::LLegAngle, true, kNoParentSlot, {}},
    {SlotLeftFootwear, "left-footwear", "Left Footwear", "Left Footwear", "LFt",
     "cboLFoot", "cboLFootC", "txtLFoot", "LFoot",
     SlotInstruction::None, &PoseAngles::LFootAngle, true, SlotLeftLeg, {}},
    {SlotRightLeg, "right-leg", "Right Leg", "Right Leg", "RLg",
     "cboRLeg", "cboRLegC", "txtRLeg", "RLeg",
     SlotInstruction::None, &PoseAngles::RLegAngle, true, kNoParentSlot, {}},
    {SlotRightFootwear, "right-footwear", "Right Footwear", "Right Footwear", "RFt",
     "cboRFoot", "cboRFootC", "txtRFoot", "RFoot",
     SlotInstruction::None, &PoseAngles::RFootAngle, true, SlotRightLeg, {}},
    // Worn over the hips (a skirt, a tail, a belt) and placed as they are.
    {SlotHipAccessory, "hip-accessory", "Hip Accessory", "Hip Accessory", "HAc",
     "cboHipAcc", "cboHipAccC", "", "HipAcc",
     SlotInstruction::None, nullptr, false, SlotHips, {}},
}};

// The slot's row of the table; slot must be 0 to FigureSlotCount - 1.
constexpr const SlotFacts& Facts(int slot) { return kSlotTable[static_cast<std::size_t>(slot)]; }

constexpr bool SlotHasPartList(int slot) { return !Facts(slot).PartList.empty(); }
constexpr bool SlotHasAngleBox(int slot) { return !Facts(slot).AngleBox.empty(); }
constexpr bool SlotTakesInstruction(int slot) { return Facts(slot).Instruction != SlotInstruction::None; }
// The tools, the neckwear and the headgear accessory: placed by their instruction, which joins
// them to the slot they hang from.
constexpr bool SlotIsAttachment(int slot) { return Facts(slot).Instruction == SlotInstruction::Placement; }

// Whether the chain from `slot` down to the root passes through `ancestor` (a slot is its own).
constexpr bool SlotHangsFrom(int slot, int ancestor) {
  for (int at = slot; at != kNoParentSlot; at = Facts(at).Parent)
    if (at == ancestor) return true;
  return false;
}
// The slots whose placement a slot's angle or instruction moves: the slot and all that hang from it.
std::array<bool, FigureSlotCount> SlotsMovedBy(int slot);

// The arms and hands: their part list offers the standard part and the others.
constexpr bool SlotHasStandardPart(int slot) { return !Facts(slot).FixedParts.New.empty(); }
// The standard part an arm or hand slot wears for the arm variant.
constexpr std::string_view FixedPart(int slot, bool oldParts) {
  return oldParts ? Facts(slot).FixedParts.Old : Facts(slot).FixedParts.New;
}
// Whether an arm or hand slot's part name (with or without ".dat", any case) is its standard
// part under any of its names; an empty name or the placeholder counts for an arm, not a hand
// (a hand can be left off, an arm falls back to the standard one).
bool HoldsStandardPart(int slot, std::string_view subPart);

// The slot of a command-line name; nullopt for none.
std::optional<int> SlotFromCommandName(std::string_view name);
// Every command-line name in slot order, separated by ", ", for messages.
std::string SlotCommandNameList();

// Whether a slot's part name (a TDATSubPart's SubPart) stands for a part: not empty, as the
// entry "None" leaves it, and not the placeholder DUMMY that a new figure's empty slots hold.
bool SlotHoldsPart(std::string_view subPart);
bool SlotHoldsPart(const TDATSubPart& slot);

}  // namespace pawnsmith
