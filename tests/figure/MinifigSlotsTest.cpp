/*
 * Checks the slots of a figure that has not been posed yet: their default parts and colours, the
 * error for an index outside the list, and that Slot and Elements reach the same object. Nothing
 * here generates or places the figure, so the matrices are still the identity.
 */
#include <string>

#include <gtest/gtest.h>

#include "figure/DATMinifig.h"
#include "base/Errors.h"
#include "tests/figure/ReferenceMatrix.h"

namespace pawnsmith {
namespace {

struct SlotDefault {
  int slot;
  const char* part;
  int color;
};

// The arms and hands start with the old names 976, 975 and 977 although UseOldParts is false;
// generating the figure is what changes them to 981, 982 and 983.
constexpr SlotDefault Defaults[] = {
    {0, "DUMMY", 16},  {1, "DUMMY", 16},  {2, "3626BP01", 14}, {3, "DUMMY", 16},
    {4, "973", 16},    {5, "976", 16},    {6, "977", 14},      {7, "DUMMY", 16},
    {8, "975", 16},    {9, "977", 14},    {10, "DUMMY", 16},   {11, "970", 16},
    {12, "972", 16},   {13, "DUMMY", 16}, {14, "971", 16},     {15, "DUMMY", 16},
    {16, "DUMMY", 16},
};

TEST(MinifigSlotsTest, NewFigureHasEverySlotWithItsDefaults) {
  const TDATMinifig figure;
  ASSERT_EQ(figure.Count(), 17);
  for (const SlotDefault& expected : Defaults) {
    const TDATSubPart& slot = figure.Slot(expected.slot);
    SCOPED_TRACE("slot " + std::to_string(expected.slot));
    EXPECT_EQ(slot.SubPart(), expected.part);
    EXPECT_EQ(slot.SubPartExt(), ".DAT");
    EXPECT_EQ(slot.Color, expected.color);
    EXPECT_EQ(slot.Matrix, TDATMatrix::Identity());
  }
  EXPECT_FALSE(figure.UseOldParts);
  EXPECT_EQ(figure.AccessoryInstruction(), "");
  EXPECT_EQ(figure.HeadgearInstruction(), "");
  EXPECT_EQ(figure.NeckwearInstruction(), "");
  EXPECT_EQ(figure.LeftToolInstruction(), "");
  EXPECT_EQ(figure.RightToolInstruction(), "");
}

TEST(MinifigSlotsTest, SlotOutsideTheFigureIsTheListIndexErrorAndChangesNothing) {
  TDATMinifig figure;
  // The two nearest indexes outside the valid range 0 to 16, one on either side.
  for (int index : {17, -1}) {
    try {
      figure.Slot(index);
      FAIL() << "no error for " << index;
    } catch (const EListError& error) {
      EXPECT_EQ(std::string(error.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
  EXPECT_EQ(figure.Count(), 17);
}

TEST(MinifigSlotsTest, SlotIsTheFiguresOwnElement) {
  TDATMinifig figure;
  figure.Slot(4).Color = 4;
  figure.Slot(1).SetSubPart("3624.dat");
  // Comparing addresses rules out a copy, so a colour or part set through Slot is what the element
  // list holds.
  EXPECT_EQ(&figure.Slot(4), &figure.Elements(4));
  EXPECT_EQ(dynamic_cast<TDATSubPart&>(figure.Elements(4)).Color, 4);
  EXPECT_EQ(dynamic_cast<TDATSubPart&>(figure.Elements(1)).SubPart(), "3624");
}

}  // namespace
}  // namespace pawnsmith
