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
// column comes first on the form, as the figure faces the user. The colour boxes are wide
// enough for the longest colour name; the part lists before them show their part number whole.
// The arms' and hands' part lists, too wide for their rows, sit in the band below the legs in
// the same two columns, and the hip accessory's row under them.
const std::array<SlotRowLayout, FigureSlotCount> kSlotControls = {{
    {0, "lblHatAcc", {8, 0}, {8, 16}, 258,
     {265, 16}, kChoose, {472, 16}, "udHatAcc", H, {521, 16}, nullptr},
    {1, "lblHat", {8, 40}, {8, 56}, 258,
     {265, 56}, kChoose, {472, 56}, "udHat", H, {521, 56}, nullptr},
    {2, "lblHead", {8, 80}, {8, 96}, 370,
     {377, 96}, kChoose, {584, 96}, "udHead", H, {633, 96}, nullptr},
    {3, "lblNeck", {8, 120}, {8, 136}, 258,
     {265, 136}, kChoose, {}, nullptr, H, {}, nullptr},
    {4, "lblTorso", {8, 160}, {8, 176}, 370,
     {377, 176}, kChoose, {}, nullptr, H, {}, nullptr},
    {5, "lblLArm", {303, 200}, {368, 544}, 353,
     {303, 216}, kSelect, {510, 216}, "udLArm", V, {559, 216}, "lblLArmPart"},
    {6, "lblLHand", {303, 240}, {368, 584}, 353,
     {303, 256}, kSelect, {510, 256}, "udLHand", H, {559, 256}, "lblLHandPart"},
    {7, "lblLTool", {8, 320}, {8, 336}, 274,
     {281, 336}, kChoose, {488, 336}, "udLTool", H, {537, 336}, nullptr},
    {8, "lblRArm", {8, 200}, {8, 544}, 353,
     {8, 216}, kSelect, {215, 216}, "udRArm", V, {264, 216}, "lblRArmPart"},
    {9, "lblRHand", {8, 240}, {8, 584}, 353,
     {8, 256}, kSelect, {215, 256}, "udRHand", H, {264, 256}, "lblRHandPart"},
    {10, "lblRTool", {8, 280}, {8, 296}, 298,
     {305, 296}, kChoose, {512, 296}, "udRTool", H, {561, 296}, nullptr},
    {11, "lblHips", {8, 360}, {8, 376}, 370,
     {377, 376}, kChoose, {584, 376}, "udHips", H, {633, 376}, nullptr},
    {12, "lblLLeg", {368, 400}, {368, 416}, 353,
     {368, 440}, kChoose, {575, 440}, "udLLeg", V, {624, 440}, nullptr},
    {13, "lblLFoot", {368, 464}, {368, 480}, 233,
     {368, 504}, kChoose, {575, 504}, "udLFoot", H, {624, 504}, nullptr},
    {14, "lblRLeg", {8, 400}, {8, 416}, 353,
     {8, 440}, kChoose, {215, 440}, "udRLeg", V, {264, 440}, nullptr},
    {15, "lblRFoot", {8, 464}, {8, 480}, 233,
     {8, 504}, kChoose, {215, 504}, "udRFoot", H, {264, 504}, nullptr},
    {16, "lblHipAcc", {8, 608}, {8, 624}, 370,
     {377, 624}, kChoose, {}, nullptr, H, {}, nullptr},
}};

}  // namespace pawnsmith
