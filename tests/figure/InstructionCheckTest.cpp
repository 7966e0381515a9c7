// The check of an instruction before any part is chosen agrees with placing a part by it: a text
// it passes places the part and writes the figure, and a text it refuses fails to, with the same
// message. Placing is the reference; the check itself tries stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "figure/DATMinifig.h"
#include "figure/InstructionCheck.h"
#include "figure/SlotTable.h"

namespace pawnsmith {
namespace {

// What placing a part by the text in a figure of its own and writing the figure says: empty when
// it succeeds. The headgear's string is tried with an accessory of either family.
std::string PlacingSays(int slot, const std::string& text) {
  const auto place = [&](const std::string& own, const std::string& headgear) {
    for (const bool oldParts : {false, true}) {
      TDATMinifig figure;
      figure.UseOldParts = oldParts;
      switch (slot) {
        case SlotLeftTool: figure.PlaceTool("3959.dat", 'l', 0, text); break;
        case SlotRightTool: figure.PlaceTool("3959.dat", 'r', 0, text); break;
        case SlotNeckwear: figure.PlaceNeckwear("3840.dat", text); break;
        default: figure.PlaceHeadgearAccessory("4498.dat", own, 0, headgear); break;
      }
      std::string lines;
      figure.GenerateFigure(lines, PoseAngles{});
    }
  };
  try {
    if (slot != SlotHat) {
      place(text, "f,0,0,0");
      return "";
    }
    try {
      place("v,0,0", text);
      return "";
    } catch (const Error&) {
      place("f,0,0,0", text);
      return "";
    }
  } catch (const Error& error) {
    return error.what();
  }
}

struct Case {
  int Slot;
  std::string Text;
  bool Refused;
};

TEST(InstructionCheck, RefusesWhatPlacingThePartRefusesAndNothingElse) {
  const std::vector<Case> cases = {
      {SlotRightTool, "x,90", false}, {SlotRightTool, "rx,-45 t,1e3,-0.5,2", false},
      {SlotLeftTool, "", false},      {SlotLeftTool, "T 1, 2 ,3", false},
      {SlotRightTool, "zz,1", true},  {SlotRightTool, "t,1", true},
      {SlotRightTool, "t,nan,0,0", true}, {SlotLeftTool, "x,inf", true},
      {SlotLeftTool, "x,1e308", true},    {SlotLeftTool, "t,1e309,0,0", true},
      {SlotLeftTool, "t,1e4933,0,0", true}, {SlotLeftTool, "x,", true},
      {SlotNeckwear, "tn,0,-44,0 th,0,-4,0", false}, {SlotNeckwear, "x,ninety", true},
      {SlotNeckwear, "tn,0,-infinity,0", true},     {SlotNeckwear, "t,0,0,0", true},
      {SlotHatAccessory, "f,0,-4,0", false}, {SlotHatAccessory, "v,6.5,0", false},
      // Another kind keeps the part without a placement of its own.
      {SlotHatAccessory, "x,1", false},
      {SlotHatAccessory, "f,1,2", true},    {SlotHatAccessory, "v,nan,0", true},
      {SlotHatAccessory, "", true},         {SlotHatAccessory, "v,1e4000,0", true},
      {SlotHat, "v,-6,2", false},           {SlotHat, "f,0,-4,-10", false},
      // Placing reads only the numbers of the accessory's family, whatever word is first.
      {SlotHat, "f,-9 -2.07", false},       {SlotHat, "q,1,2", false},
      {SlotHat, "x,1", true},               {SlotHat, "v,0,nan", true},
      {SlotHat, "f,1e400,0,0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Facts(c.Slot).CommandName) + "=" + c.Text);
    const std::string fault = InstructionFault(c.Slot, c.Text);
    EXPECT_EQ(!fault.empty(), c.Refused) << fault;
    const std::string placing = PlacingSays(c.Slot, c.Text);
    EXPECT_EQ(fault.empty(), placing.empty()) << placing;
    // The message placing gives, up to the stand-in for the other half of an accessory's
    // placement, which it leaves out.
    if (c.Slot != SlotHat) {
      EXPECT_TRUE(placing.starts_with(fault)) << fault << "\n" << placing;
    }
    EXPECT_EQ(fault.find("part.dat"), std::string::npos) << fault;
  }
}

TEST(InstructionCheck, AnEmptyAttachmentStringAndASlotWithoutInstructionsAreRefused) {
  EXPECT_NE(InstructionFault(SlotHat, "").find("Empty the headgear's attachment string"), std::string::npos);
  EXPECT_FALSE(InstructionFault(SlotHat, " , ").empty());
  for (const int slot : std::vector<int>{SlotHead, SlotTorso, SlotLeftArm, SlotHips, -1, FigureSlotCount})
    EXPECT_FALSE(InstructionFault(slot, "x,1").empty()) << slot;
}

}  // namespace
}  // namespace pawnsmith
