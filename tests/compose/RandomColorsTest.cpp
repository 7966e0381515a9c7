// The colours a random figure takes: solid ones by default, one colour for both sides of a pair
// where neither side is locked, and every colour of the box, each slot on its own, when asked.
#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/read/ColorLists.h"
#include "catalogue/read/PartCatalogue.h"
#include "compose/editor/RandomFigure.h"
#include "config/IniFile.h"
#include "figure/FigureSlots.h"

namespace pawnsmith {
namespace {

// Colours 1 to 4 are solid, 40 and 47 transparent, 383 chrome: the palette's own judgement.
constexpr std::string_view kCatalogue =
    "[Colors]\n1=Blue\n2=Green\n40=Trans Black\n3=Dark Turquoise\n47=Trans Clear\n4=Red\n383=Chrome Silver\n";
// Serves both as the palette's answer and as the expected result, so it has to change together
// with kCatalogue: a colour added there alone counts as not solid.
const std::set<std::int32_t> kSolid{1, 2, 3, 4};

// Any is left at its default, and the tests of solid colours rely on that being off; the test that
// wants every colour switches it on in its own copy.
RandomColors Palette() {
  RandomColors palette;
  palette.Solid = [](std::int32_t color) { return kSolid.contains(color); };
  return palette;
}

struct Pair {
  int Left, Right;
};
// Slots given one colour for both sides when neither is locked. Slots outside this table are
// checked only for the colours they may take.
constexpr Pair kPairs[] = {{SlotLeftArm, SlotRightArm},
                           {SlotLeftHand, SlotRightHand},
                           {SlotLeftLeg, SlotRightLeg},
                           {SlotLeftFootwear, SlotRightFootwear}};

class RandomColorsTest : public testing::Test {
protected:
  // Each draw begins from the same start_, so the result depends on the seed, the locks and the
  // palette, and no seed builds on the figure of the one before.
  FigureChoices Draw(std::uint64_t seed, const SlotLocks& locks, const RandomColors& palette) const {
    return RandomChoices(start_, parts_, colors_, catalogue_, seed, locks, palette);
  }

  // Members are initialised in the order they are declared, and colors_ is built from catalogue_,
  // so catalogue_ has to stay above it.
  IniFile catalogue_ = IniFile::FromText(kCatalogue);
  ColorLists colors_ = BuildColorBoxes(catalogue_);
  PartCatalogue parts_;
  FigureChoices start_ = [] {
    FigureChoices start = DefaultChoices();
    start.Colors.fill(40);  // a transparent start, so that a slot left alone shows
    return start;
  }();
};

TEST_F(RandomColorsTest, SolidColoursAndOneForBothSidesByDefault) {
  std::set<std::int32_t> seen;
  for (std::uint64_t seed = 0; seed < 64; ++seed) {
    SCOPED_TRACE(seed);
    const FigureChoices drawn = Draw(seed, SlotLocks{}, Palette());
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const std::int32_t color = drawn.Colors[static_cast<std::size_t>(slot)];
      // The start colour 40 is not in kSolid, so this fails for a slot that was never drawn as
      // well as for one drawn from the wrong colours.
      EXPECT_TRUE(kSolid.contains(color)) << "slot " << slot << " took " << color;
      seen.insert(color);
    }
    for (const Pair& p : kPairs)
      EXPECT_EQ(drawn.Colors[static_cast<std::size_t>(p.Left)], drawn.Colors[static_cast<std::size_t>(p.Right)])
          << "slots " << p.Left << " and " << p.Right;
  }
  // Needs enough seeds for each of the four colours to turn up at least once; with far fewer than
  // 64 a correct draw could miss one.
  EXPECT_EQ(seen, kSolid) << "every solid colour is drawn at some seed";
}

TEST_F(RandomColorsTest, ALockedSideKeepsItsColourAndTheOtherIsDrawnOnItsOwn) {
  SlotLocks locks{};
  // One pair is locked on its left side and another on its right, so that neither side is
  // favoured. A free side that copied its locked partner would come out as 40, which is not solid,
  // and fail below.
  locks[SlotLeftLeg] = true;
  locks[SlotRightArm] = true;
  // Sixteen seeds are enough here, since each check must hold at every seed and none waits for a
  // colour to turn up.
  for (std::uint64_t seed = 0; seed < 16; ++seed) {
    SCOPED_TRACE(seed);
    const FigureChoices drawn = Draw(seed, locks, Palette());
    EXPECT_EQ(drawn.Colors[SlotLeftLeg], 40);
    EXPECT_EQ(drawn.Colors[SlotRightArm], 40);
    EXPECT_TRUE(kSolid.contains(drawn.Colors[SlotRightLeg]));
    EXPECT_TRUE(kSolid.contains(drawn.Colors[SlotLeftArm]));
  }
}

TEST_F(RandomColorsTest, AnyColourTakesEveryColourOfTheBoxEachSlotOnItsOwn) {
  RandomColors any = Palette();
  any.Any = true;
  std::set<std::int32_t> seen;
  // Two sides drawn apart can still agree by chance, so a single differing pair over all seeds is
  // what is asked for, not a difference in each figure.
  bool sidesDiffer = false;
  for (std::uint64_t seed = 0; seed < 64; ++seed) {
    const FigureChoices drawn = Draw(seed, SlotLocks{}, any);
    for (const std::int32_t color : drawn.Colors) seen.insert(color);
    for (const Pair& p : kPairs)
      sidesDiffer = sidesDiffer || drawn.Colors[static_cast<std::size_t>(p.Left)] !=
                                       drawn.Colors[static_cast<std::size_t>(p.Right)];
  }
  EXPECT_EQ(seen, (std::set<std::int32_t>{1, 2, 3, 4, 40, 47, 383}));
  EXPECT_TRUE(sidesDiffer);
}

TEST_F(RandomColorsTest, ABoxWithoutASolidColourDrawsFromAllOfIt) {
  RandomColors none;
  // With no colour judged solid the default draw would have nothing to choose from. It falls back
  // to the whole box, transparent and chrome colours included, though Any is not set.
  none.Solid = [](std::int32_t) { return false; };
  std::set<std::int32_t> seen;
  for (std::uint64_t seed = 0; seed < 64; ++seed)
    for (const std::int32_t color : Draw(seed, SlotLocks{}, none).Colors) seen.insert(color);
  EXPECT_EQ(seen, (std::set<std::int32_t>{1, 2, 3, 4, 40, 47, 383}));
}

}  // namespace
}  // namespace pawnsmith
