#include "dialog/SlotControls.h"

namespace pawnsmith {

namespace {
constexpr auto H = ui::Orientation::Horizontal;
constexpr auto V = ui::Orientation::Vertical;
constexpr const char* kChoose = "Choose Color";
constexpr const char* kSelect = "Select Color";
}  // namespace

// The rows of the arms and hands sit side by side, the legs and feet too; the right-hand
// column comes first on the form, as the figure faces the user. The arms' and hands' part
// lists, too wide for their rows, sit in the band below the legs in the same two columns, and
// the hip accessory's row under them.
const std::array<SlotRowLayout, FigureSlotCount> kSlotControls = {{
    {0, "lblHatAcc", {8, 0}, {8, 16}, 337,
     {344, 16}, kChoose, {472, 16}, "udHatAcc", H, {521, 16}, nullptr},
    {1, "lblHat", {8, 40}, {8, 56}, 337,
     {344, 56}, kChoose, {472, 56}, "udHat", H, {521, 56}, nullptr},
    {2, "lblHead", {8, 80}, {8, 96}, 449,
     {456, 96}, kChoose, {584, 96}, "udHead", H, {633, 96}, nullptr},
    {3, "lblNeck", {8, 120}, {8, 136}, 337,
     {344, 136}, kChoose, {}, nullptr, H, {}, nullptr},
    {4, "lblTorso", {8, 160}, {8, 176}, 449,
     {456, 176}, kChoose, {}, nullptr, H, {}, nullptr},
    {5, "lblLArm", {224, 200}, {368, 544}, 353,
     {224, 216}, kSelect, {352, 216}, "udLArm", V, {401, 216}, "lblLArmPart"},
    {6, "lblLHand", {224, 240}, {368, 584}, 353,
     {224, 256}, kSelect, {352, 256}, "udLHand", H, {401, 256}, "lblLHandPart"},
    {7, "lblLTool", {8, 320}, {8, 336}, 353,
     {360, 336}, kChoose, {488, 336}, "udLTool", H, {537, 336}, nullptr},
    {8, "lblRArm", {8, 200}, {8, 544}, 353,
     {8, 216}, kSelect, {136, 216}, "udRArm", V, {185, 216}, "lblRArmPart"},
    {9, "lblRHand", {8, 240}, {8, 584}, 353,
     {8, 256}, kSelect, {136, 256}, "udRHand", H, {185, 256}, "lblRHandPart"},
    {10, "lblRTool", {8, 280}, {8, 296}, 377,
     {384, 296}, kChoose, {512, 296}, "udRTool", H, {561, 296}, nullptr},
    {11, "lblHips", {8, 360}, {8, 376}, 449,
     {456, 376}, kChoose, {584, 376}, "udHips", H, {633, 376}, nullptr},
    {12, "lblLLeg", {368, 400}, {368, 416}, 353,
     {368, 440}, kChoose, {496, 440}, "udLLeg", V, {545, 440}, nullptr},
    {13, "lblLFoot", {368, 464}, {368, 480}, 233,
     {368, 504}, kChoose, {496, 504}, "udLFoot", H, {545, 504}, nullptr},
    {14, "lblRLeg", {8, 400}, {8, 416}, 353,
     {8, 440}, kChoose, {136, 440}, "udRLeg", V, {185, 440}, nullptr},
    {15, "lblRFoot", {8, 464}, {8, 480}, 233,
     {8, 504}, kChoose, {136, 504}, "udRFoot", H, {185, 504}, nullptr},
    {16, "lblHipAcc", {8, 608}, {8, 624}, 449,
     {456, 624}, kChoose, {}, nullptr, H, {}, nullptr},
}};

}  // namespace pawnsmith
