// The table of slots held against the figure itself: each slot's place in the pose chain is what
// turning its angle (or the neckwear's instruction) moves, the arms and hands wear the parts the
// table names, and the names of the slots are one of a kind.
#include <array>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "figure/DATMinifig.h"
#include "figure/SlotTable.h"

namespace pawnsmith {
namespace {

// The pose angle each angle box turns, written out here rather than taken from the editor.
float PoseAngles::*AngleOf(int slot) {
  // Torso, neckwear and hip accessory have no angle and fall through to the null pointer, which
  // callers must test before using the result.
  switch (slot) {
    case SlotHatAccessory: return &PoseAngles::HatAccAngle;
    case SlotHat: return &PoseAngles::HatAngle;
    case SlotHead: return &PoseAngles::HeadAngle;
    case SlotLeftArm: return &PoseAngles::LArmAngle;
    case SlotLeftHand: return &PoseAngles::LHandAngle;
    case SlotLeftTool: return &PoseAngles::LToolAngle;
    case SlotRightArm: return &PoseAngles::RArmAngle;
    case SlotRightHand: return &PoseAngles::RHandAngle;
    case SlotRightTool: return &PoseAngles::RToolAngle;
    case SlotHips: return &PoseAngles::HipsAngle;
    case SlotLeftLeg: return &PoseAngles::LLegAngle;
    case SlotRightLeg: return &PoseAngles::RLegAngle;
    case SlotLeftFootwear: return &PoseAngles::LFootAngle;
    case SlotRightFootwear: return &PoseAngles::RFootAngle;
  }
  return nullptr;
}

// A figure with a part in every slot, each attachment off its carrier's origin so that every
// turn shows.
void Dress(TDATMinifig& figure, std::string_view neckwearInstruction = "y,-3") {
  figure.Slot(SlotHat).SetSubPart("3624.dat");
  figure.PlaceHeadgearAccessory("2447.dat", "v,-22.5,-10.5", 0, "v,0,0");
  // The instruction is a parameter so that two otherwise equal figures can differ in their
  // neckwear alone.
  figure.PlaceNeckwear("3838.dat", neckwearInstruction);
  figure.PlaceTool("3959.dat", 'l', 0, "x,90,t,0,5,3");
  figure.PlaceTool("3959.dat", 'r', 0, "x,90,t,0,5,3");
  figure.Slot(SlotLeftFootwear).SetSubPart("2599.dat");
  figure.Slot(SlotRightFootwear).SetSubPart("2599.dat");
}

// Returns copies of the matrices, because the next PlaceFigure on the same figure overwrites them.
std::array<TDATMatrix, FigureSlotCount> Placed(TDATMinifig& figure, const PoseAngles& angles) {
  figure.PlaceFigure(angles);
  std::array<TDATMatrix, FigureSlotCount> placed;
  for (int slot = 0; slot < FigureSlotCount; ++slot) placed[static_cast<std::size_t>(slot)] = figure.Slot(slot).Matrix;
  return placed;
}

// Compares exactly, without a tolerance. This relies on placement being repeatable: a slot the
// change does not reach is computed from the same inputs and must come out identical to the last
// bit.
std::set<int> Differing(const std::array<TDATMatrix, FigureSlotCount>& a, const std::array<TDATMatrix, FigureSlotCount>& b) {
  std::set<int> slots;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (!(a[static_cast<std::size_t>(slot)] == b[static_cast<std::size_t>(slot)])) slots.insert(slot);
  return slots;
}

// What the table claims, in the same form as Differing returns, so that claim and measurement can
// be compared as sets.
std::set<int> Moved(int slot) {
  std::set<int> slots;
  const auto moved = SlotsMovedBy(slot);
  for (int other = 0; other < FigureSlotCount; ++other)
    if (moved[static_cast<std::size_t>(other)]) slots.insert(other);
  return slots;
}

TEST(SlotTableTest, EachAngleMovesExactlyTheSlotsThatHangFromItsSlot) {
  for (const bool oldParts : {false, true}) {
    TDATMinifig figure;
    figure.UseOldParts = oldParts;
    Dress(figure);
    // The resting pose is taken once for each arm variant, since old and new arms have different
    // mounts.
    const auto rest = Placed(figure, {});
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      SCOPED_TRACE(std::string(Facts(slot).CommandName) + (oldParts ? ", old arms" : ""));
      // Keeps the hand-written switch and the table in step: a slot with an angle box but no angle
      // here, or the reverse, stops the test instead of being skipped below.
      ASSERT_EQ(AngleOf(slot) != nullptr, SlotHasAngleBox(slot));
      if (!AngleOf(slot)) continue;
      // Starts from zero for every slot, so a single angle is turned at a time and any movement
      // can be traced to it.
      PoseAngles turned;
      turned.*AngleOf(slot) = 25;
      // Equality of the sets catches both mistakes: a slot that moves without being listed, and a
      // listed slot that stays still.
      EXPECT_EQ(Differing(rest, Placed(figure, turned)), Moved(slot));
    }
  }
}

TEST(SlotTableTest, TheNeckwearsInstructionMovesTheSlotsThatHangFromTheNeckwear) {
  TDATMinifig figure;
  Dress(figure);
  const auto rest = Placed(figure, {});
  TDATMinifig raised;
  // Keeps the y,-3 of the default instruction, so just the added tn and th offsets can account for
  // a difference.
  Dress(raised, "y,-3,tn,0,1,0,th,0,-2,0");
  EXPECT_EQ(Differing(rest, Placed(raised, {})), Moved(SlotNeckwear));
}

TEST(SlotTableTest, TheArmsAndHandsWearTheTablesPartsForEachArmVariant) {
  for (const bool oldParts : {false, true}) {
    TDATMinifig figure;
    figure.UseOldParts = oldParts;
    std::string text;
    // Generation must run first, because it puts the standard parts for the chosen variant into
    // the slots. Without it the left arm would still hold 976 when 981 is expected.
    figure.GenerateFigure(text, PoseAngles{});
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      SCOPED_TRACE(Facts(slot).CommandName);
      if (!SlotHasStandardPart(slot)) continue;
      // The table's name goes through SetSubPart as well, so both sides get the same treatment of
      // case and extension before they are compared.
      TDATSubPart expected;
      expected.SetSubPart(FixedPart(slot, oldParts));
      EXPECT_EQ(figure.Slot(slot).FullFileName(), expected.FullFileName());
    }
  }
}

TEST(SlotTableTest, EveryRowIsItsSlotsAndEveryNameIsOneOfAKind) {
  // One set for each kind of name: a word may serve as both a command name and a caption, but may
  // not occur twice within one kind.
  std::set<std::string_view> names[5];
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const SlotFacts& facts = Facts(slot);
    EXPECT_EQ(facts.Slot, slot);
    EXPECT_EQ(SlotFromCommandName(facts.CommandName), slot);
    for (const auto& [set, name] : {std::pair{0, facts.CommandName}, std::pair{1, facts.TemplateKey},
                                    std::pair{2, facts.Caption}, std::pair{3, facts.LockLabel},
                                    std::pair{4, facts.ColorBox}})
      EXPECT_TRUE(names[set].insert(name).second) << name << " twice";
    // A parent comes before nothing it carries: the chain ends at a root.
    EXPECT_TRUE(SlotHangsFrom(slot, slot));
  }
  // Lookup is case-sensitive: "hat" is a command name, "Hat" is not.
  EXPECT_FALSE(SlotFromCommandName("Hat").has_value());
  EXPECT_FALSE(SlotFromCommandName("").has_value());
  // The 20 characters are exactly the first two names with their separators, which shows that the
  // list follows slot order.
  EXPECT_EQ(SlotCommandNameList().substr(0, 20), "hat-accessory, hat, ");
}

TEST(SlotTableTest, OnlyANamedPartOtherThanThePlaceholderIsAPart) {
  const struct {
    const char* SubPart;
    // The placeholder is matched as a whole word and in upper case, so "DUMMYX" and "dummy" count
    // as parts. A name set through SetSubPart has been raised to upper case before it gets here.
    bool Holds;
  } cases[] = {{"", false}, {"DUMMY", false}, {"3626BP01", true}, {"DUMMYX", true}, {"dummy", true}};
  for (const auto& c : cases) EXPECT_EQ(SlotHoldsPart(c.SubPart), c.Holds) << '"' << c.SubPart << '"';
  const TDATMinifig figure;
  EXPECT_FALSE(SlotHoldsPart(figure.Slot(SlotHat)));
  EXPECT_TRUE(SlotHoldsPart(figure.Slot(SlotHead)));
}

}  // namespace
}  // namespace pawnsmith
