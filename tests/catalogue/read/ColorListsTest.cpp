/*
 * Runs INI texts through the colour loading and checks both results: the number each figure slot
 * gets and what the matching colour box lists, selects and shows. Slots and boxes share one order,
 * so index 4 is the torso in both. Slots are filled one after another and the boxes' selections
 * follow once all are set, which is why a bad default leaves the two half done. The last test
 * looks up the number behind a colour's name.
 */
#include "catalogue/read/ColorLists.h"

#include <gtest/gtest.h>

#include "base/Errors.h"

namespace pawnsmith {
namespace {

// The colours of a new figure before the defaults are applied.
constexpr SlotColors kBuiltIn = {16, 16, 14, 16, 16, 16, 14, 16, 16, 14, 16, 16, 16, 16, 16, 16};

// Slots start at the built-in colours, so a 16 still there after a load marks a slot the load did
// not reach.
struct Loaded {
  ColorLists Lists;
  SlotColors Slots = kBuiltIn;
};

// Writes straight into the caller's object, so what was set before an exception can still be
// inspected.
void Load(const char* text, Loaded& loaded) {
  LoadColorLists(IniFile::FromText(text), loaded.Lists, loaded.Slots);
}

std::vector<std::string> BoxTexts(const ColorLists& lists) {
  std::vector<std::string> texts;
  for (const ColorBox& box : lists.Boxes) texts.push_back(box.Text);
  return texts;
}

TEST(ColorLists, WithoutDefaultsHeadAndHandsAreYellowAndTheRestBlack) {
  Loaded loaded;
  // The spaces around the second "=" are dropped from both key and name.
  Load("[Colors]\n0=Black\n14 = Sunny Yellow\n", loaded);
  EXPECT_EQ(loaded.Slots, (SlotColors{0, 0, 14, 0, 0, 0, 14, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0}));
  const std::string b = "Black", y = "Sunny Yellow";
  EXPECT_EQ(BoxTexts(loaded.Lists),
            (std::vector<std::string>{b, b, y, b, b, b, y, b, b, y, b, b, b, b, b, b, b}));
  for (const ColorBox& box : loaded.Lists.Boxes) {
    EXPECT_EQ(box.Items, (std::vector<std::string>{"Black", "Sunny Yellow"})) << box.Name;
    EXPECT_EQ(box.Selected, box.Text == b ? 0 : 1) << box.Name;
  }
  // The pairs are turned round, name first, for finding a number by its name.
  EXPECT_EQ(loaded.Lists.ColorNumbers, (std::vector<std::string>{"Black=0", "Sunny Yellow=14"}));
}

TEST(ColorLists, DefaultsSetBothSidesAndSelectTheirNames) {
  Loaded loaded;
  Load("[Colors]\n0=Black\n4=Red\n1=Blue\n15=White\n72=Dark Bluish Grey\n"
       "[Color Defaults]\nHat Acc=1\nHat=4\nHead=15\nNeck=72\nTorso=4\nArms=1\nHands=15\n"
       "LTool=4\nRTool=1\nHips=72\nLegs=15\nShoes=4\nHip Acc=1\n",
       loaded);
  // Arms, Hands, Legs and Shoes each fill two slots: Hands=15, for example, lands in slots 6 and
  // 9.
  EXPECT_EQ(loaded.Slots, (SlotColors{1, 4, 15, 72, 4, 1, 15, 4, 1, 15, 1, 72, 15, 4, 15, 4, 1}));
  EXPECT_EQ(BoxTexts(loaded.Lists),
            (std::vector<std::string>{"Blue", "Red", "White", "Dark Bluish Grey", "Red", "Blue",
                                      "White", "Red", "Blue", "White", "Blue", "Dark Bluish Grey",
                                      "White", "Red", "White", "Red", "Blue"}));
}

TEST(ColorLists, AnUnnamedNumberIsTakenAndItsBoxShowsBlackOrNothing) {
  Loaded withBlack, withoutBlack;
  Load("[Colors]\n0=black\n[Color Defaults]\nTorso=999\nHead=014\n", withBlack);
  // The slot keeps 999 although the box falls back to "black", so slot and box can disagree.
  EXPECT_EQ(withBlack.Slots[4], 999);
  EXPECT_EQ(withBlack.Slots[2], 14);
  // "014" is the number 14 but no key of "Colors"; "Black" is found whatever its case.
  EXPECT_EQ(withBlack.Lists.Boxes[4].Text, "black");
  EXPECT_EQ(withBlack.Lists.Boxes[2].Selected, 0);

  // With neither 999 nor a Black in the list there is nothing to select.
  Load("[Colors]\n4=Red\n[Color Defaults]\nTorso=999\n", withoutBlack);
  EXPECT_EQ(withoutBlack.Lists.Boxes[4].Selected, -1);
  EXPECT_EQ(withoutBlack.Lists.Boxes[4].Text, "");
}

TEST(ColorLists, ADefaultThatIsNoNumberEndsTheStepHalfWay) {
  for (const char* torso : {"Torso=red", "Torso=", "Torso=4.5", "Torso=$10"}) {
    Loaded loaded;
    const std::string text = std::string("[Colors]\n0=Black\n4=Red\n[Color Defaults]\nHat=4\n") +
                             torso + "\nArms=4\n";
    // Slots 0 to 3 have left their built-in values (Hat=4 gives slot 1 its 4, Neck goes from 16 to
    // 0), while slot 4 and those after it keep theirs; the valid Arms=4 is never applied.
    EXPECT_THROW(Load(text.c_str(), loaded), EConvertError) << torso;
    // Hat Acc, Hat, Head and Neck come before Torso in the defaults' order.
    EXPECT_EQ(loaded.Slots, (SlotColors{0, 4, 14, 0, 16, 16, 14, 16, 16, 14, 16, 16, 16, 16, 16, 16}))
        << torso;
    for (const ColorBox& box : loaded.Lists.Boxes) {
      // The items were filled before the defaults were read, but no selection was made, so the
      // boxes still show their prompts.
      EXPECT_EQ(box.Items.size(), 2u) << box.Name;
      EXPECT_EQ(box.Selected, -1) << box.Name;
      EXPECT_TRUE(box.Text == "Choose Color" || box.Text == "Select Color") << box.Text;
    }
    EXPECT_EQ(loaded.Lists.Boxes[5].Text, "Select Color");
  }
}

TEST(ColorLists, TheConversionErrorNamesTheText) {
  Loaded loaded;
  try {
    Load("[Color Defaults]\nLegs=blue\n", loaded);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'blue' is not a valid integer value");
  }
}

TEST(ColorLists, WithoutColorsTheBoxesAreEmptyButTheSlotsAreSet) {
  Loaded loaded;
  // The slots get their defaults even without a colour list, and the prompts give way to empty
  // text, unlike after a failed load.
  Load("[Heads]\n3626bp01=Y\n", loaded);
  for (const ColorBox& box : loaded.Lists.Boxes) {
    EXPECT_TRUE(box.Items.empty());
    EXPECT_EQ(box.Selected, -1);
    EXPECT_EQ(box.Text, "");
  }
  EXPECT_EQ(loaded.Slots, (SlotColors{0, 0, 14, 0, 0, 0, 14, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ColorNumberOf, TheFirstLineOfANameGivesItsNumber) {
  const ColorLists lists = BuildColorBoxes(IniFile::FromText(
      "[Colors]\n4=Red\n12=red\n1=Blue=Dark\nx=Weird\n0=Black\n0=Black\nLonely\n"));
  // A line is cut at its first "=", repeated names stay, and a line without "=" is listed whole.
  EXPECT_EQ(lists.Boxes[7].Items,
            (std::vector<std::string>{"Red", "red", "Blue=Dark", "Weird", "Black", "Black", "Lonely"}));
  // Case is ignored and the first match wins, so "red" gives 4 from "4=Red" and not 12 from its
  // exact spelling.
  EXPECT_EQ(ColorNumberOf(lists, "red"), 4);
  EXPECT_EQ(ColorNumberOf(lists, "RED"), 4);
  EXPECT_EQ(ColorNumberOf(lists, "Black"), 0);
  // A name cut at its "=" cannot be found; a number that is none cannot be read.
  EXPECT_THROW(ColorNumberOf(lists, "Blue=Dark"), EConvertError);
  EXPECT_THROW(ColorNumberOf(lists, "Weird"), EConvertError);
  EXPECT_THROW(ColorNumberOf(lists, "Lonely"), EConvertError);
  // An unknown name throws the same error as an unreadable number, so a caller cannot tell them
  // apart by type.
  EXPECT_THROW(ColorNumberOf(lists, "Green"), EConvertError);
}

}  // namespace
}  // namespace pawnsmith
