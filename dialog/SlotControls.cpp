/*
 * Supplies the constant table that lays out one row of controls per body slot, from the headgear
 * accessory at 0 to the right footwear at 15. A row's position in the array equals its slot
 * number, so both must change together. A null control name comes with an empty place, so users of
 * a row test the name before they use the control. Neighbouring boxes overlap by one pixel: the
 * headgear list starts at 8 and is 337 wide, so it ends at 345, while its colour box starts at
 * 344. The arrows start exactly where the angle box ends, as in 472 + 49 = 521.
 */
#include "dialog/SlotControls.h"

namespace pawnsmith {

namespace {
// Also fills the orientation field of the neckwear and torso rows, which have no arrows.
constexpr auto H = ui::Orientation::Horizontal;
// Used for the arms and legs, whose arrows take the narrower of the two shared widths.
constexpr auto V = ui::Orientation::Vertical;
// For the slots that have a part list beside or above the colour box.
constexpr const char* kChoose = "Choose Color";
// For the arms and hands, where the colour is the only list.
constexpr const char* kSelect = "Select Color";
}  // namespace

// The rows of the arms and hands sit side by side, the legs and feet too; the right-hand
// column comes first on the form, as the figure faces the user.
const std::array<SlotRowLayout, FigureSlotCount> kSlotControls = {{
    {0, "lblHatAcc", "Headgear Accessory", {8, 0}, "cboHatAcc", {8, 16}, 337,
     "cboHatAccC", {344, 16}, kChoose, "txtHatAcc", {472, 16}, "udHatAcc", H, {521, 16}, "HatAcc"},
    {1, "lblHat", "Headgear", {8, 40}, "cboHat", {8, 56}, 337,
     "cboHatC", {344, 56}, kChoose, "txtHat", {472, 56}, "udHat", H, {521, 56}, "Hat"},
    {2, "lblHead", "Head", {8, 80}, "cboHead", {8, 96}, 449,
     "cboHeadC", {456, 96}, kChoose, "txtHead", {584, 96}, "udHead", H, {633, 96}, "Head"},
    {3, "lblNeck", "Neckwear", {8, 120}, "cboNeck", {8, 136}, 337,
     "cboNeckC", {344, 136}, kChoose, nullptr, {}, nullptr, H, {}, "Neck"},
    {4, "lblTorso", "Torso", {8, 160}, "cboTorso", {8, 176}, 449,
     "cboTorsoC", {456, 176}, kChoose, nullptr, {}, nullptr, H, {}, "Torso"},
    {5, "lblLArm", "Left Arm", {224, 200}, nullptr, {}, 0,
     "cboLArmC", {224, 216}, kSelect, "txtLarm", {352, 216}, "udLArm", V, {401, 216}, "LArm"},
    {6, "lblLHand", "Left Hand", {224, 240}, nullptr, {}, 0,
     "cboLHandC", {224, 256}, kSelect, "txtLHand", {352, 256}, "udLHand", H, {401, 256}, "LHand"},
    {7, "lblLTool", "Left Tool", {8, 320}, "cboLTool", {8, 336}, 353,
     "cboLToolC", {360, 336}, kChoose, "txtLTool", {488, 336}, "udLTool", H, {537, 336}, "LTool"},
    {8, "lblRArm", "Right Arm", {8, 200}, nullptr, {}, 0,
     "cboRArmC", {8, 216}, kSelect, "txtRArm", {136, 216}, "udRArm", V, {185, 216}, "RArm"},
    {9, "lblRHand", "Right Hand", {8, 240}, nullptr, {}, 0,
     "cboRHandC", {8, 256}, kSelect, "txtRHand", {136, 256}, "udRHand", H, {185, 256}, "RHand"},
    {10, "lblRTool", "Right Tool", {8, 280}, "cboRTool", {8, 296}, 377,
     "cboRToolC", {384, 296}, kChoose, "txtRTool", {512, 296}, "udRTool", H, {561, 296}, "RTool"},
    {11, "lblHips", "Hips", {8, 360}, "cboHips", {8, 376}, 449,
     "cboHipsC", {456, 376}, kChoose, "txtHips", {584, 376}, "udHips", H, {633, 376}, "Hip"},
    {12, "lblLLeg", "Left Leg", {368, 400}, "cboLLeg", {368, 416}, 353,
     "cboLLegC", {368, 440}, kChoose, "txtLLeg", {496, 440}, "udLLeg", V, {545, 440}, "LLeg"},
    {13, "lblLFoot", "Left Footwear", {368, 464}, "cboLFoot", {368, 480}, 233,
     "cboLFootC", {368, 504}, kChoose, "txtLFoot", {496, 504}, "udLFoot", H, {545, 504}, "LFoot"},
    {14, "lblRLeg", "Right Leg", {8, 400}, "cboRLeg", {8, 416}, 353,
     "cboRLegC", {8, 440}, kChoose, "txtRLeg", {136, 440}, "udRLeg", V, {185, 440}, "RLeg"},
    {15, "lblRFoot", "Right Footwear", {8, 464}, "cboRFoot", {8, 480}, 233,
     "cboRFootC", {8, 504}, kChoose, "txtRFoot", {136, 504}, "udRFoot", H, {185, 504}, "RFoot"},
}};

}  // namespace pawnsmith
