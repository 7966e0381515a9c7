// Narrowing a long part list by typed words, driven as a user drives it headless: which rows the
// open list shows, which entry a pick of a row chooses, and that the filter alone never changes
// the box's value or raises its change event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/Form.h"

namespace pawnsmith::ui {
namespace {

std::string Entry(const std::string& description, const std::string& file) {
  return description + '\x95' + file;
}

class ComboFilter : public ::testing::Test {
protected:
  void SetUp() override {
    box.SetNameValueSeparator('\x95');
    box.SetFilterable(true);
    box.SetItems({"None", Entry("Minifig Head with Standard Grin Pattern", "3626BP01"),
                  Entry("Minifig Torso", "973"), Entry("Minifig Torso with Plain Pattern", "973P00"),
                  Entry("Minifig Hips", "3815B"), Entry("Minifig Cap", "4485")});
    box.SetItemIndex(2);
    box.OnChange = [this](Control&) { picks.push_back(box.ItemIndex()); };
  }

  std::vector<int> Rows() const {
    std::vector<int> rows;
    for (int row = 0; row < box.VisibleCount(); ++row) rows.push_back(box.VisibleEntry(row));
    return rows;
  }

  HeadlessApplication app;
  Form form{"frmTest", app};
  ComboBox& box = form.Add<ComboBox>("cboTorso");
  ComboBox& colours = form.Add<ComboBox>("cboTorsoC");
  HeadlessUser user{app, form};
  std::vector<int> picks;
};

TEST_F(ComboFilter, TypedWordsNarrowTheOpenListToTheEntriesHoldingEachOfThem) {
  struct Case {
    const char* filter;
    std::vector<int> entries;
  };
  const Case cases[] = {
      {"torso", {2, 3}},
      {"plain torso", {3}},                    // words in any order
      {"TORSO  Plain", {3}},                   // any case, any number of blanks
      {"973", {2, 3}},                         // the part number
      {"973p", {3}},
      {"pattern 3626bp", {1}},                 // a description word and a part number word
      {"torso973", {}},                        // no word runs from the description into the number
      {"minifig pirate", {}},                  // one word that no entry holds
      {"no", {0}},                             // "None" is an entry like the others
      {"  ", {0, 1, 2, 3, 4, 5}},              // blanks alone narrow nothing
      {"", {0, 1, 2, 3, 4, 5}},                // erased: the whole list again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    user.TypeFilter("cboTorso", c.filter);
    EXPECT_EQ(Rows(), c.entries);
    EXPECT_EQ(box.FilterText(), c.filter);
    // Narrowing is no choice: the value stays, no event is raised.
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.Text(), Entry("Minifig Torso", "973"));
    EXPECT_TRUE(picks.empty());
    for (int index = 0; index < box.ItemCount(); ++index) {
      const int row = box.VisibleRow(index);
      if (row >= 0) {
        EXPECT_EQ(box.VisibleEntry(row), index);
      }
    }
  }
}

TEST_F(ComboFilter, APickFromTheNarrowedListChoosesThatEntryAndTheListShowsEverythingAgain) {
  user.TypeFilter("cboTorso", "plain");
  user.SelectVisible("cboTorso", 0);
  EXPECT_EQ(picks, std::vector<int>{3});
  EXPECT_EQ(box.Text(), Entry("Minifig Torso with Plain Pattern", "973P00"));
  EXPECT_EQ(box.FilterText(), "");
  EXPECT_EQ(box.VisibleCount(), box.ItemCount());

  // The entry already selected, picked again, is a choice too (as without a filter).
  user.TypeFilter("cboTorso", "plain");
  user.SelectVisible("cboTorso", 0);
  EXPECT_EQ(picks, (std::vector<int>{3, 3}));
}

TEST_F(ComboFilter, TheSelectedEntryHiddenByTheFilterStaysTheValue) {
  user.TypeFilter("cboTorso", "hips");
  EXPECT_EQ(box.VisibleRow(2), -1);
  EXPECT_EQ(box.ItemIndex(), 2);
  user.CloseList("cboTorso");  // Escape
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(box.VisibleRow(2), 2);
  EXPECT_TRUE(picks.empty());
}

TEST_F(ComboFilter, EntriesChangedUnderAFilterAreFilteredToo) {
  user.TypeFilter("cboTorso", "cap");
  box.AddItem(Entry("Minifig Cap with Long Flat Peak", "4485B"));
  EXPECT_EQ(Rows(), (std::vector<int>{5, 6}));
  box.SetItems({Entry("Minifig Torso", "973")});
  EXPECT_EQ(box.VisibleCount(), 0);
}

TEST_F(ComboFilter, WhatNoUserCouldDoIsRefused) {
  colours.SetItems({"Black", "Red"});
  EXPECT_THROW(user.TypeFilter("cboTorsoC", "red"), UserActionRefused);  // not a filterable list
  user.TypeFilter("cboTorso", "pirate");
  EXPECT_THROW(user.SelectVisible("cboTorso", 0), UserActionRefused);   // no row to pick
  EXPECT_TRUE(picks.empty());
  box.SetEnabled(false);
  EXPECT_THROW(user.TypeFilter("cboTorso", "torso"), UserActionRefused);
}

TEST_F(ComboFilter, SetItemsReplacesTheEntriesInOneChangeAndSortsASortedList) {
  int itemChanges = 0;
  box.SetChangeHook([&](Component&, Aspect aspect) { itemChanges += aspect == Aspect::Items; });
  box.SetSorted(true);
  itemChanges = 0;
  box.SetItems({"c", "A", "b", "a"});
  EXPECT_EQ(itemChanges, 1);
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"A", "a", "b", "c"}));
  EXPECT_EQ(box.ItemIndex(), -1);
  box.AddItem("B");
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"A", "a", "b", "B", "c"}));
}

}  // namespace
}  // namespace pawnsmith::ui
