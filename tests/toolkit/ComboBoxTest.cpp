// Entries, sorting, selection and name-value reading of the drop-down lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/Form.h"
#include "toolkit/headless/HeadlessApplication.h"

namespace pawnsmith::ui {
namespace {

using Entries = std::vector<std::string>;

// A part entry: description, the byte 0x95, file name.
std::string Entry(const std::string& description, const std::string& file) {
  return description + '\x95' + file;
}

class ComboBoxFixture : public ::testing::Test {
protected:
  HeadlessApplication app;
  Form form{"frmTest", app};
  ComboBox& box = form.Add<ComboBox>("cboHat");
  ComboBox& editable = form.Add<ComboBox>("cboHatC", ComboStyle::DropDown);
};

struct SortCase {
  const char* name;
  Entries added;
  Entries expected;
};

TEST_F(ComboBoxFixture, SortedAddsKeepAscendingOrderWithoutRegardToCase) {
  const SortCase cases[] = {
      {"ascending", {"b", "c", "a"}, {"a", "b", "c"}},
      {"case is ignored", {"beta", "Alpha", "GAMMA", "delta"}, {"Alpha", "beta", "delta", "GAMMA"}},
      // Equal entries stay in the order they were added (parts.lst order for equal descriptions).
      {"equal entries keep their order", {"Hat", "hat", "HAT"}, {"Hat", "hat", "HAT"}},
      {"prefix first", {"Minifig Hat Cap", "Minifig Hat"}, {"Minifig Hat", "Minifig Hat Cap"}},
      {"bytes above ASCII after letters", {"\x95x", "z", "A"}, {"A", "z", "\x95x"}},
      {"the separator sorts after blanks",
       {Entry("Minifig Hat", "3624"), Entry("Minifig Hat Cap", "4485")},
       {Entry("Minifig Hat Cap", "4485"), Entry("Minifig Hat", "3624")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box.ClearItems();
    box.SetSorted(true);
    for (const auto& e : c.added) box.AddItem(e);
    EXPECT_EQ(box.Items(), c.expected);
  }
}

TEST_F(ComboBoxFixture, NoneInsertedOnTopStaysThereWhateverComesAfter) {
  box.SetSorted(true);
  box.AddItem("Minifig Cap");
  box.AddItem("Minifig Helmet");
  box.InsertItem(0, "None");
  box.AddItem("Minifig Bandana");  // sorts before "None", yet goes below it
  box.AddItem("Zebra Hat");
  box.AddItem("Minifig Hood");
  EXPECT_EQ(box.Items(), (Entries{"None", "Minifig Bandana", "Minifig Cap", "Minifig Helmet", "Minifig Hood", "Zebra Hat"}));

  // The accessory box is cleared, refilled and gets "None" on top, with no entry selected.
  box.SetItemIndex(2);
  box.ClearItems();
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "");
  for (const char* e : {"Visor", "Plume", "Feather"}) box.AddItem(e);
  box.InsertItem(0, "None");
  EXPECT_EQ(box.Items(), (Entries{"None", "Feather", "Plume", "Visor"}));
  EXPECT_EQ(box.ItemIndex(), -1);
}

TEST_F(ComboBoxFixture, AnUnsortedListKeepsTheOrderOfAdding) {
  for (const char* e : {"Black", "Blue", "Green", "Aqua"}) editable.AddItem(e);
  editable.InsertItem(1, "White");
  EXPECT_EQ(editable.Items(), (Entries{"Black", "White", "Blue", "Green", "Aqua"}));
  // Turning sorting on sorts what is there and keeps the selected entry selected.
  editable.SetItemIndex(2);
  editable.SetSorted(true);
  EXPECT_EQ(editable.Items(), (Entries{"Aqua", "Black", "Blue", "Green", "White"}));
  EXPECT_EQ(editable.ItemIndex(), 2);
  EXPECT_EQ(editable.Text(), "Blue");
}

TEST_F(ComboBoxFixture, TheSelectionFollowsItsEntry) {
  box.SetSorted(true);
  for (const char* e : {"b", "d"}) box.AddItem(e);
  box.SetItemIndex(1);  // "d"
  box.AddItem("a");
  box.InsertItem(0, "None");
  EXPECT_EQ(box.ItemIndex(), 3);
  EXPECT_EQ(box.Text(), "d");
  box.DeleteItem(0);
  EXPECT_EQ(box.ItemIndex(), 2);
  box.DeleteItem(2);
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "");
}

// A backend mirrors the entries and then shows the entry at ItemIndex(): at every notification the
// model must already say which entry that is.
struct MirrorCase {
  const char* Name;
  std::function<void(ComboBox&)> Change;
  std::string Selected;  // the selected entry afterwards, "" for none
};

TEST_F(ComboBoxFixture, ABackendMirroringTheEntriesShowsTheSelectedEntryAtEveryChange) {
  const std::vector<MirrorCase> cases = {
      {"delete above the selection", [](ComboBox& b) { b.DeleteItem(0); }, "c"},
      {"delete the selection", [](ComboBox& b) { b.DeleteItem(2); }, ""},
      {"delete below the selection", [](ComboBox& b) { b.DeleteItem(3); }, "c"},
      {"insert above the selection", [](ComboBox& b) { b.InsertItem(1, "x"); }, "c"},
      {"add below the selection", [](ComboBox& b) { b.AddItem("e"); }, "c"},
      {"clear", [](ComboBox& b) { b.ClearItems(); }, ""},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    box.ClearItems();
    for (const char* e : {"a", "b", "c", "d"}) box.AddItem(e);
    box.SetItemIndex(2);
    std::vector<std::string> shown;
    box.SetChangeHook([&](Component&, Aspect aspect) {
      if (aspect != Aspect::Items && aspect != Aspect::ItemIndex) return;
      const int index = box.ItemIndex();
      ASSERT_LT(index, box.ItemCount());
      shown.push_back(index < 0 ? "" : box.Items()[static_cast<std::size_t>(index)]);
    });
    c.Change(box);
    box.SetChangeHook({});
    ASSERT_FALSE(shown.empty());
    for (const std::string& entry : shown) EXPECT_TRUE(entry == "c" || entry == c.Selected) << entry;
    EXPECT_EQ(shown.back(), c.Selected);
    EXPECT_EQ(box.Text(), c.Selected);
  }
}

TEST_F(ComboBoxFixture, PartEntriesReadAsDescriptionAndFileName) {
  box.SetNameValueSeparator('\x95');
  box.SetSorted(true);
  box.AddItem(Entry("Minifig Head with Standard Grin Pattern", "3626BP01"));
  box.AddItem(Entry("Minifig Torso", "973"));
  box.AddItem(Entry("Minifig Torso", "973P01"));
  box.AddItem(Entry("", "3001"));
  box.InsertItem(0, "None");
  ASSERT_EQ(box.ItemCount(), 5);
  EXPECT_EQ(box.Item(4), Entry("", "3001"));  // 0x95 sorts after the letters
  EXPECT_EQ(box.ItemName(1), "Minifig Head with Standard Grin Pattern");
  EXPECT_EQ(box.ItemValue(1), "3626BP01");
  // Two entries with the same description each yield their own file name.
  EXPECT_EQ(box.ItemValue(2), "973");
  EXPECT_EQ(box.ItemValue(3), "973P01");
  EXPECT_EQ(box.ItemName(4), "");
  EXPECT_EQ(box.ItemValue(4), "3001");
  // An entry without the separator is all name.
  EXPECT_EQ(box.ItemName(0), "None");
  EXPECT_EQ(box.ItemValue(0), "");
  EXPECT_EQ(box.IndexOfName("minifig head with standard grin pattern"), 1);
  EXPECT_EQ(box.IndexOfName("MINIFIG TORSO"), 2);
  EXPECT_EQ(box.IndexOfName("Minifig Hips"), -1);
  EXPECT_EQ(box.IndexOf("none"), 0);
}

TEST_F(ComboBoxFixture, TextAndSelectionOfFixedAndEditableBoxes) {
  for (ComboBox* b : {&box, &editable})
    for (const char* e : {"Black", "Yellow"}) b->AddItem(e);

  // A fixed list shows only entries: setting its text selects the matching entry or none.
  box.SetText("yellow");
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_EQ(box.Text(), "Yellow");
  box.SetText("Choose Color");
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "");

  // An editable box shows any text, with no entry selected.
  editable.SetText("Choose Color");
  EXPECT_EQ(editable.ItemIndex(), -1);
  EXPECT_EQ(editable.Text(), "Choose Color");
  editable.SetItemIndex(0);
  EXPECT_EQ(editable.Text(), "Black");
  editable.SetItemIndex(-1);
  EXPECT_EQ(editable.Text(), "");
  editable.SetText("14");
  editable.ClearItems();
  EXPECT_EQ(editable.Text(), "14");  // clearing the entries keeps what was typed
}

TEST_F(ComboBoxFixture, PositionsOutsideTheListAreErrors) {
  box.AddItem("only");
  EXPECT_THROW(box.SetItemIndex(1), EListError);
  EXPECT_THROW(box.SetItemIndex(-2), EListError);
  EXPECT_THROW(box.Item(1), EListError);
  EXPECT_THROW(box.InsertItem(2, "x"), EListError);
  EXPECT_THROW(box.DeleteItem(-1), EListError);
  box.InsertItem(1, "end");  // one past the last is an append
  EXPECT_EQ(box.Items(), (Entries{"only", "end"}));
}

}  // namespace
}  // namespace pawnsmith::ui
