/*
 * Checks how the sections of an ini file and the lines of a parts list become the entries of the
 * part boxes: which section claims a part, how a line splits into file name and description, how
 * entries sort and which one starts selected. Many of the tests give both inputs as short literals
 * to BuildPartCatalogue and then look a box up by its name. LoadPartLists, which takes a folder,
 * has tests for an empty folder name, a folder without the list and the shared library. Expected
 * entries mostly come from PartEntryText, while some are spelled out with their \x95 separator, so
 * the stored form is held as well. The last tests hold SortPartEntries to the order that
 * PartEntryLess defines.
 */
#include "catalogue/read/PartCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "platform/files/Files.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

using Items = std::vector<std::string>;

// Takes the description first, though a parts-list line has the file name first. A C string ends
// at its first NUL, so an expected entry with a NUL inside has to be written as a std::string with
// its length.
std::string E(const char* description, const char* file) { return PartEntryText(description, file); }

// A literal's bytes, NUL bytes included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the literal's closing NUL, hence N - 1: "Mo\0\0S" has N = 6 and gives 5 bytes.
  // Without the length the string would end after "Mo".
  return std::string(text, N - 1);
}

// The reference points into the catalogue, so it may be used only as long as that catalogue lives.
const PartBox& Box(const PartCatalogue& catalogue, const char* name) {
  const PartBox* box = catalogue.BoxNamed(name);
  EXPECT_NE(box, nullptr) << name;
  return *box;
}

TEST(PartCatalogue, TheHeadLineOfTheLibraryIsOfferedAndSelected) {
  const IniFile ini = IniFile::FromText("[Heads]\n3626bp01=Y\n");
  // The ini key is in lower case and the list line in upper case: they match without regard to
  // case, and the entry keeps the list's spelling.
  const PartCatalogue catalogue =
      BuildPartCatalogue(ini, "3626BP01.DAT  Minifig Head with Standard Grin Pattern\r\n");
  const PartBox& head = Box(catalogue, "cboHead");
  EXPECT_EQ(head.Slot, 2);
  // The literal is split after \x95 because a hex escape takes in every hex digit that follows;
  // unsplit, the 3626B of the file name would become part of it. ASSERT stops the test here if the
  // list differs, as Items[0] is read below.
  ASSERT_EQ(head.Items, Items{"Minifig Head with Standard Grin Pattern\x95" "3626BP01"});
  EXPECT_EQ(head.Selected, 0);
  EXPECT_EQ(PartEntryFileName(head.Items[0]), "3626BP01");
}

TEST(PartCatalogue, ALowerCaseExtensionIsMatchedToo) {
  const IniFile ini = IniFile::FromText("[Heads]\n3626bp01=Y\n[Torsos]\n973=Y\n");
  const PartCatalogue catalogue = BuildPartCatalogue(
      ini, "3626bp01.dat  Minifig Head with Standard Grin Pattern\n973.Dat Minifig Torso\n");
  // Only the name before the extension goes into the entry, in the spelling of the list. One blank
  // after the extension separates as well as two do.
  EXPECT_EQ(Box(catalogue, "cboHead").Items,
            Items{E("Minifig Head with Standard Grin Pattern", "3626bp01")});
  EXPECT_EQ(Box(catalogue, "cboHead").Selected, 0);
  EXPECT_EQ(Box(catalogue, "cboTorso").Items, Items{E("Minifig Torso", "973")});
}

TEST(PartCatalogue, TheFirstSectionThatListsAPartDecides) {
  // Several parts stand in two sections on purpose. 3847 is an accessory before it is a hat, 3624
  // a hat before a head, 3838 a neck part before a torso; each must turn up only under the first.
  // An empty value, as for 973, does not list the part at all.
  const IniFile ini = IniFile::FromText(
      "[Hat Accessories]\n"
      "2338=x no family\n"   // listed as an accessory of no family: offered nowhere
      "4498=v,1\n"
      "3847=f,2\n"
      "3848=F,3\n"           // the letters are lower case only
      "[Hats]\n2338=Y\n3624=v,0\n3847=Y\n"
      "[Heads]\n3624=Y\n"
      "[Necks]\n3838=n\n"
      "[Torsos]\n973=\n3838=Y\n"
      "[Shoes]\n2599=Y\n"
      "[Tools]\n3959=t\n"
      "[Hips]\n3815=Y\n[Left Legs]\n3817=Y\n[Right Legs]\n3816=Y\n");
  const PartCatalogue catalogue = BuildPartCatalogue(ini,
                                                     "2338.DAT  Minifig Plume\n"
                                                     "3847.DAT  Minifig Sword Shortsword\n"
                                                     "4498.DAT  Minifig Arrow Quiver\n"
                                                     "3848.DAT  Minifig Halberd\n"
                                                     "3624.DAT  Minifig Police Hat\n"
                                                     "3838.DAT  Minifig Airtanks\n"
                                                     "973.DAT   Minifig Torso\n"
                                                     "2599.DAT  Minifig Flipper\n"
                                                     "3959.DAT  Minifig Torch\n"
                                                     "3815.DAT  Minifig Hips\n"
                                                     "3817.DAT  Minifig Leg Left\n"
                                                     "3816.DAT  Minifig Leg Right\n");
  // The letter at the start of the value picks the family: "v,1" puts 4498 here and "f,2" puts
  // 3847 in the other list. 3848 has a capital F and lands in neither.
  EXPECT_EQ(catalogue.AccessoriesV, Items{E("Minifig Arrow Quiver", "4498")});
  EXPECT_EQ(catalogue.AccessoriesF, Items{E("Minifig Sword Shortsword", "3847")});
  // 2338 and 3847 are missing although Hats lists both, because the accessory section claimed them
  // first, 2338 even without a family. The outer parentheses keep the commas inside the braces
  // from splitting the macro's arguments.
  EXPECT_EQ(Box(catalogue, "cboHat").Items, (Items{"None", E("Minifig Police Hat", "3624")}));
  EXPECT_TRUE(Box(catalogue, "cboHead").Items.empty());
  EXPECT_EQ(Box(catalogue, "cboNeck").Items, (Items{"None", E("Minifig Airtanks", "3838")}));
  EXPECT_TRUE(Box(catalogue, "cboTorso").Items.empty());  // 973 has an empty value
  // The torso box has no "None" to fall back on, so with no entries its selection is -1.
  EXPECT_EQ(Box(catalogue, "cboTorso").Selected, -1);
  // One section can fill two boxes: Shoes serves both feet and, below, Tools serves both tool
  // boxes.
  for (const char* name : {"cboLFoot", "cboRFoot"})
    EXPECT_EQ(Box(catalogue, name).Items, (Items{"None", E("Minifig Flipper", "2599")})) << name;
  for (const char* name : {"cboLTool", "cboRTool"})
    EXPECT_EQ(Box(catalogue, name).Items, (Items{"None", E("Minifig Torch", "3959")})) << name;
  EXPECT_EQ(Box(catalogue, "cboHips").Selected, 0);
  // The leg boxes offer "None" on top and still start on their described part.
  EXPECT_EQ(Box(catalogue, "cboLLeg").Selected, 1);
  EXPECT_EQ(Box(catalogue, "cboRLeg").Selected, 1);
  // The quiver and the sword are kept in the two family lists and not in the box, which holds
  // "None" alone until AccessoryBoxItems builds a list for some headgear.
  EXPECT_EQ(Box(catalogue, "cboHatAcc").Items, Items{"None"});
  for (const PartBox& box : catalogue.Boxes) {
    // A box without a default description starts on index 0, whichever entry stands there.
    if (!box.DefaultDescription) {
      EXPECT_EQ(box.Selected, 0) << box.Name;
    }
  }
}

TEST(PartCatalogue, TheLastEntryOfANameInASectionCountsForThatSection) {
  struct Case {
    const char* Ini;
    Items Hats, Heads;
  };
  const std::string hat = E("Minifig Hat", "3624");
  for (const Case& c : std::vector<Case>{
           // Emptied by a later line: the next section that lists it decides.
           {"[Hats]\n3624=Y\n3624=\n[Heads]\n3624=Y\n", {"None"}, {hat}},
           // Given a value by a later line: this section keeps it.
           {"[Hats]\n3624=\n3624=Y\n[Heads]\n3624=Y\n", {"None", hat}, {}},
           // A section that comes again: only its last occurrence counts.
           {"[Hats]\n3624=Y\n[Heads]\n3624=Y\n[Hats]\n3001=Y\n", {"None"}, {hat}},
       }) {
    // The list has 3624 alone, so each case comes down to which section claims it. In the third
    // case the later [Hats] replaces the earlier one, and its 3001 adds nothing because the list
    // has no such part.
    const PartCatalogue catalogue = BuildPartCatalogue(IniFile::FromText(c.Ini), "3624.dat Minifig Hat\n");
    EXPECT_EQ(Box(catalogue, "cboHat").Items, c.Hats) << c.Ini;
    EXPECT_EQ(Box(catalogue, "cboHead").Items, c.Heads) << c.Ini;
  }
}

TEST(PartCatalogue, LinesAreSplitAndTrimmedAroundTheExtension) {
  // The key S\4 is in upper case and the list has s\4, so names with a folder match without regard
  // to case too.
  const IniFile ini = IniFile::FromText("[Torsos]\n973=Y\n3001=Y\nS\\4=Y\n[Hats]\n3624=Y\n");
  const PartCatalogue catalogue = BuildPartCatalogue(
      ini,
      "\t973.DAT \t Minifig Torso \t\r"  // CR alone ends a line too
      "3001.DAT\r\n"                     // no description
      "  s\\4.DAT  Sticker\n"            // a name with a folder stays as written
      "3624 Minifig Police Hat\n"        // no extension: nothing
      "\n");
  // A line without a description still gives an entry, which is the separator and the file name.
  // Its empty description sorts before the others.
  EXPECT_EQ(Box(catalogue, "cboTorso").Items,
            (Items{"\x95" "3001", E("Minifig Torso", "973"), E("Sticker", "s\\4")}));
  EXPECT_EQ(Box(catalogue, "cboHat").Items, Items{"None"});
}

TEST(PartCatalogue, EveryKindOfLineEndEndsALine) {
  struct Case {
    const char* Name;
    std::string_view List;
  };
  // The name s.da ends in the beginning of an extension, so s.da.dat splits rightly only where the
  // whole .dat is found.
  const IniFile ini = IniFile::FromText("[Torsos]\n973=Y\n3001=Y\ns.da=Y\n");
  const Items expected{"\x95" "3001", E("Minifig Torso", "973"), E("Sticker", "s.da")};
  // The first list has no line end after its last line, which must count all the same. In the
  // mixed list CR CR LF and LF CR leave blank lines, and those must add no entries.
  for (const Case& c : std::initializer_list<Case>{
           {"LF", "973.DAT Minifig Torso\n3001.DAT\ns.da.dat Sticker"},
           {"CR", "973.DAT Minifig Torso\r3001.DAT\rs.da.dat Sticker\r"},
           {"CR LF", "973.DAT Minifig Torso\r\n3001.DAT\r\ns.da.dat Sticker\r\n"},
           {"mixed, blank lines between", "973.DAT Minifig Torso\r\r\n3001.DAT\n\n\rs.da.dat Sticker\n\r"},
       }) {
    // The catalogue is a temporary here. It lives to the end of the full expression, so the Items
    // that Box refers to are still there for the comparison.
    EXPECT_EQ(Box(BuildPartCatalogue(ini, c.List), "cboTorso").Items, expected) << c.Name;
  }
}

TEST(PartCatalogue, EqualDescriptionsAndRepeatedLinesAllShow) {
  // Each part is listed once in the section, yet 3815B has two lines in the parts list, and both
  // become entries.
  const IniFile ini = IniFile::FromText("[Hips]\n3815b=Y\n3815c=Y\n");
  const PartCatalogue catalogue = BuildPartCatalogue(ini,
                                                     "3815C.DAT  Minifig Hips\n"
                                                     "3815B.DAT  Minifig Hips\n"
                                                     "3815B.DAT  minifig hips\n");
  const PartBox& hips = Box(catalogue, "cboHips");
  // Equal descriptions order by file name; entries equal without regard to case by their bytes,
  // whatever the order of the parts list.
  ASSERT_EQ(hips.Items,
            (Items{E("Minifig Hips", "3815B"), E("minifig hips", "3815B"), E("Minifig Hips", "3815C")}));
  // All three descriptions match the default without regard to case, and the first in sorted order
  // is taken.
  EXPECT_EQ(hips.Selected, 0);
  EXPECT_EQ(PartEntryFileName(hips.Items[2]), "3815C");
}

TEST(PartCatalogue, BoxesSortByDescriptionWithNoneOnTop) {
  const IniFile ini = IniFile::FromText("[Tools]\na=Y\nb=Y\nc=Y\nd=Y\ne=Y\nf=Y\ng=Y\n");
  const PartCatalogue catalogue = BuildPartCatalogue(ini,
                                                     "a.DAT ~Minifig Tool (Obsolete)\n"
                                                     "b.DAT Minifig Torch\n"
                                                     "c.DAT minifig tool pick\n"
                                                     "d.DAT Minifig Tool\n"
                                                     "e.DAT Aardvark\n"
                                                     "f.DAT =Minifig Tool Alias\n"
                                                     "g.DAT _Minifig Tool Moved\n");
  // Descriptions compare by themselves, so "Minifig Tool" comes before "minifig tool pick"; over
  // whole entries the separator 0x95 would sort after the blank 0x20. The underscore (0x5F) comes
  // after M (0x4D), as it does when letters are compared in upper case; in lower case it would
  // come before m (0x6D). "None" stays on top even of "=", which sorts before any letter.
  EXPECT_EQ(Box(catalogue, "cboLTool").Items,
            (Items{"None", E("=Minifig Tool Alias", "f"), E("Aardvark", "e"),
                   E("Minifig Tool", "d"), E("minifig tool pick", "c"), E("Minifig Torch", "b"),
                   E("_Minifig Tool Moved", "g"), E("~Minifig Tool (Obsolete)", "a")}));
}

TEST(PartCatalogue, DefaultsAreMatchedWithoutRegardToCaseAndTheFirstWins) {
  const IniFile ini = IniFile::FromText("[Torsos]\n1=Y\n2=Y\n3=Y\n[Heads]\n4=Y\n");
  const PartCatalogue catalogue = BuildPartCatalogue(ini,
                                                     "3.DAT Minifig Torso Plain\n"
                                                     "2.DAT MINIFIG TORSO\n"
                                                     "1.DAT minifig torso\n"
                                                     "4.DAT Minifig Head with Standard Grin Pattern (Blocked Hollow Stud)\n");
  const PartBox& torso = Box(catalogue, "cboTorso");
  // "First" means first in the sorted box, not in the parts list: 2 is listed before 1, but their
  // descriptions are equal without regard to case, so the file name puts 1 on top.
  EXPECT_EQ(torso.Selected, 0);
  EXPECT_EQ(PartEntryFileName(torso.Items[torso.Selected]), "1");
  // Only the exact description is the default.
  EXPECT_EQ(Box(catalogue, "cboHead").Selected, -1);
}

TEST(PartCatalogue, WithoutPartSectionsOnlyNoneOrTheStandardArmOrHandIsOffered) {
  const PartCatalogue catalogue =
      BuildPartCatalogue(IniFile::FromText("[Colors]\n0=Black\n"), "973.DAT Minifig Torso\n");
  // These four entries are offered though neither the ini text nor the parts list names their
  // files.
  const std::map<int, Items> standard{{SlotLeftArm, {"Minifig Arm Left\x95" "3819"}},
                                      {SlotLeftHand, {"Minifig Hand\x95" "3820"}},
                                      {SlotRightArm, {"Minifig Arm Right\x95" "3818"}},
                                      {SlotRightHand, {"Minifig Hand\x95" "3820"}}};
  for (const PartBox& box : catalogue.Boxes) {
    if (const auto arm = standard.find(box.Slot); arm != standard.end()) {
      EXPECT_EQ(box.Items, arm->second) << box.Name;
      EXPECT_EQ(box.Selected, 0) << box.Name;
      continue;
    }
    // 973 is in the parts list, but no section claims it, so it must not show up in any box.
    EXPECT_EQ(box.Items, box.HasNone ? Items{"None"} : Items{}) << box.Name;
    // A box that has a default description does not fall back on "None" when that part is missing:
    // it stays at -1, even where "None" is offered.
    EXPECT_EQ(box.Selected, box.DefaultDescription ? -1 : 0) << box.Name;
  }
}

// The arm, hand and hip-accessory sections come after Tools; "Hands" fills both hand boxes. A
// standard part a section lists (under any of its names) is not offered a second time.
TEST(PartCatalogue, ArmsHandsAndHipAccessoriesHaveTheirSections) {
  const IniFile ini = IniFile::FromText(
      "[Tools]\n2531=t,0,0,0\n"
      "[Left Arms]\n3819=Y\n3819PX1=Y\n"
      "[Right Arms]\n3818PX1=Y\n6265=Y\n"
      "[Hands]\n2531=Y\n983=Y\n"
      "[Hip Accessories]\n99999=Y\n");
  const PartCatalogue catalogue = BuildPartCatalogue(ini,
                                                     "3819.DAT    Minifig Arm Left\n"
                                                     "3819PX1.DAT Minifig Arm Left with Yellow Stripe\n"
                                                     "3818PX1.DAT Minifig Arm Right with Yellow Stripe\n"
                                                     "6265.DAT    Minifig Skeleton Arm\n"
                                                     "2531.DAT    Minifig Hand Hook\n"
                                                     "983.DAT     ~Moved to 3820\n"
                                                     "99999.DAT   Minifig Skirt\n");
  // 3819 is listed by its section and is also the standard arm, so it must appear once, not twice.
  EXPECT_EQ(Box(catalogue, "cboLArm").Items,
            (Items{E("Minifig Arm Left", "3819"), E("Minifig Arm Left with Yellow Stripe", "3819PX1")}));
  EXPECT_EQ(Box(catalogue, "cboLArm").Selected, 0);
  // 3818 is in neither the section nor the parts list. It is added as the standard arm and takes
  // its sorted place among the listed ones.
  EXPECT_EQ(Box(catalogue, "cboRArm").Items,
            (Items{E("Minifig Arm Right", "3818"), E("Minifig Arm Right with Yellow Stripe", "3818PX1"),
                   E("Minifig Skeleton Arm", "6265")}));
  for (const char* hand : {"cboLHand", "cboRHand"}) {
    SCOPED_TRACE(hand);
    // 2531 is listed as a tool first: the first section decides. 983 is the standard hand.
    EXPECT_EQ(Box(catalogue, hand).Items, Items{E("~Moved to 3820", "983")});
    EXPECT_EQ(Box(catalogue, hand).Selected, 0);
  }
  EXPECT_EQ(Box(catalogue, "cboLTool").Items, (Items{"None", E("Minifig Hand Hook", "2531")}));
  EXPECT_EQ(Box(catalogue, "cboHipAcc").Items, (Items{"None", E("Minifig Skirt", "99999")}));
  EXPECT_EQ(Box(catalogue, "cboHipAcc").Selected, 0);
}

TEST(PartCatalogue, WithoutAnLDrawFolderNothingIsReadAndNothingOffered) {
  // With an empty folder name even "None" and the standard arms and hands are left out, unlike a
  // catalogue built from an ini file without part sections. The boxes themselves still exist, each
  // with nothing selected.
  const PartCatalogue catalogue = LoadPartLists(IniFile::FromText("[Torsos]\n973=Y\n"), "");
  for (const PartBox& box : catalogue.Boxes) {
    EXPECT_TRUE(box.Items.empty()) << box.Name;
    EXPECT_EQ(box.Selected, -1) << box.Name;
  }
}

TEST(PartCatalogue, AMissingPartsListIsAnErrorNamingTheFile) {
  test::TempFolder folder;
  try {
    // The new folder holds no parts.lst. FAIL is reached only if the call returns, and an
    // exception of another type is not caught here, so it fails the test too.
    LoadPartLists(IniFile(), folder.Path().string() + "\\");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("parts.lst"), std::string::npos) << e.what();
  }
}

TEST(PartCatalogue, TheFileNameOfAnEntry) {
  // "None" gives no value, which is different from the empty name that text without a separator
  // gives.
  EXPECT_EQ(PartEntryFileName("None"), std::nullopt);
  EXPECT_EQ(PartEntryFileName("none"), "");  // only "None" exactly empties the slot
  EXPECT_EQ(PartEntryFileName(E("Minifig Torso", "973")), "973");
  // The split is at the first separator, so a second one belongs to the file name.
  EXPECT_EQ(PartEntryFileName("a\x95" "b\x95" "c"), "b\x95" "c");
}

TEST(PartCatalogue, TheAccessoryBoxFollowsTheHeadgearsFamily) {
  PartCatalogue catalogue;
  // The family is filled out of order on purpose: the list must come back sorted, with "None" on
  // top.
  catalogue.AccessoriesV = {E("Plume", "2"), E("Feather", "1")};
  catalogue.AccessoriesF = {E("Visor", "3")};
  // "Y" gives no list at all, whereas the lower-case "y" and the empty value give a list with
  // "None" alone.
  EXPECT_EQ(AccessoryBoxItems(catalogue, "Y"), std::nullopt);
  EXPECT_EQ(AccessoryBoxItems(catalogue, "v,0,-4,0"),
            (Items{"None", E("Feather", "1"), E("Plume", "2")}));
  EXPECT_EQ(AccessoryBoxItems(catalogue, "f"), (Items{"None", E("Visor", "3")}));
  EXPECT_EQ(AccessoryBoxItems(catalogue, "y"), Items{"None"});
  EXPECT_EQ(AccessoryBoxItems(catalogue, ""), Items{"None"});
}

TEST(PartCatalogueWithTheLibrary, ClassifiesTheRealPartsList) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const IniFile ini = IniFile::FromText(
      "[Heads]\n3626bp01=Y\n3626cp01=Y\n3626ap01=Y\n"
      "[Torsos]\n973=Y\n"
      "[Hips]\n3815b=Y\n"
      "[Left Legs]\n3817b=Y\n3817c=Y\n"
      "[Right Legs]\n3816b=Y\n"
      "[Hats]\n3624=Y\n"
      "[Tools]\n3959=x\n");
  const PartCatalogue catalogue =
      LoadPartLists(ini, test::SharedLDrawLibrary().string() + "\\");
  const PartBox& head = Box(catalogue, "cboHead");
  // The size has to be certain before entries 0 and 2 are read. The heads differ in the stud kind
  // at the end of their descriptions, which puts Blocked first and Solid last.
  ASSERT_EQ(head.Items.size(), 3u);
  EXPECT_EQ(head.Items[0],
            E("Minifig Head with Standard Grin Pattern (Blocked Hollow Stud)", "3626BP01"));
  EXPECT_EQ(head.Items[2], E("Minifig Head with Standard Grin Pattern (Solid Stud)", "3626AP01"));
  // The library's own descriptions carry the stud kind, so no head is the default.
  EXPECT_EQ(head.Selected, -1);
  EXPECT_EQ(Box(catalogue, "cboTorso").Items, Items{E("Minifig Torso", "973")});
  EXPECT_EQ(Box(catalogue, "cboTorso").Selected, 0);
  EXPECT_EQ(Box(catalogue, "cboHips").Selected, 0);
  // Both left legs have the same description, so the file name decides their order.
  EXPECT_EQ(Box(catalogue, "cboLLeg").Items,
            (Items{"None", E("Minifig Leg Left", "3817B"), E("Minifig Leg Left", "3817C")}));
  EXPECT_EQ(Box(catalogue, "cboRLeg").Selected, 1);
  // Two entries are "None" and the one part its section lists. The same holds for the tool below,
  // whose value "x" is enough because it is not empty.
  EXPECT_EQ(Box(catalogue, "cboHat").Items.size(), 2u);
  EXPECT_EQ(Box(catalogue, "cboRTool").Items.size(), 2u);
}

}  // namespace
}  // namespace pawnsmith

namespace pawnsmith {
namespace {

// The sort on precomputed keys must give exactly the order of the comparison it replaces,
// entries equal without regard to case included.
void ExpectKeyedSortMatchesComparison(std::vector<std::string> entries) {
  // The fixed seed gives the same shuffle in each run of a build, so a failure can be repeated.
  std::mt19937 shuffle(20261221);
  std::shuffle(entries.begin(), entries.end(), shuffle);
  // Copied after the shuffle, so both sorts start from the same order.
  std::vector<std::string> compared = entries;
  // Entries that compare equal keep their shuffled order here. The two results can be relied on to
  // agree only if such entries are the same byte for byte.
  std::stable_sort(compared.begin(), compared.end(),
                   [](const std::string& a, const std::string& b) { return PartEntryLess(a, b); });
  SortPartEntries(entries);
  EXPECT_EQ(entries, compared);
}

TEST(PartCatalogueOrder, KeyedSortGivesTheOrderOfTheComparison) {
  // The "Minifig Hat" entries differ just after a shared beginning, where a key that does not mark
  // the end of the description would go wrong. Others differ only in case, lack a separator or are
  // empty.
  ExpectKeyedSortMatchesComparison({
      E("Minifig Torso", "973"), E("Minifig Torso Plain", "973P00"), E("minifig torso", "973"),
      E("MINIFIG TORSO", "973a"), E("Minifig Torso", "973A"), "Minifig Torso", "",
      E("", "3001"), E("Minifig Hat", "3624"), E("Minifig Hat Cap", "4485"), E("Minifig Hat~", "1"),
      E("Minifig Hat!", "2"), E("Caf\xe9", "1"), E("CAF\xc9", "2"), E("Cafe", "3"), "Minifig Hat\x01",
      // NUL and the code after it, which the keys write in two codes, and the separator.
      E(std::string("Mo\0\0S", 5).c_str(), "973"), std::string("Mo\0\0S\x95" "973", 9), E("Mo", "973"),
      std::string("Mo\0", 3) + "\x95" + "973", std::string("Mo\x01", 3) + "\x95" + "973",
      std::string("Mo\x02\x95" "973"), std::string("Mo\x95\0" "73", 6), std::string("Mo\x95\x01" "73"),
      std::string("Mo\x95\x95" "73"), std::string("Mo", 2), std::string("Mo\0", 3),
  });
}

// The order of a box depends on its entries alone: NUL and other control bytes in descriptions
// sort by the rule, and no order of the parts list's lines, nor what was read before, changes it.
// The first two lists are what the parts-list fuzzer found, shrunk.
TEST(PartCatalogueOrder, ABoxSortsTheSameOnAnyInput) {
  const IniFile ini = IniFile::FromText("[Torsos]\n973=Y\n974=Y\n[Tools]\n93251=Y\n18836=Y\n3959=Y\n");
  const std::vector<std::string> lists = {
      Bytes("973.DATMo\n973.DATMo\0\0S"),
      Bytes("93251.DATMinield\r18836.DATMinield\0."),
      Bytes("974.DAT Mo\x01S\n973.DAT mo\n973.DAT MO\n3959.DAT A\0B\n93251.DAT A\n18836.DAT a\0\x01\n"),
  };
  for (const std::string& list : lists) {
    SCOPED_TRACE(list);
    const PartCatalogue catalogue = BuildPartCatalogue(ini, list);
    for (const PartBox& box : catalogue.Boxes) {
      // "None" is left out of the check, since it stands on top by rule and not by the sort.
      const std::size_t first = box.HasNone ? 1 : 0;
      // Writing i + 1 < size() keeps an empty box out of the loop; size() - 1 would wrap round to
      // a huge number.
      for (std::size_t i = first; i + 1 < box.Items.size(); ++i)
        EXPECT_FALSE(PartEntryLess(box.Items[i + 1], box.Items[i])) << box.Name << ": " << i;
    }
    // The same lines in every other order, built after other lists were: the same boxes.
    std::vector<std::string> lines;
    // With <=, the empty piece after a closing line end is kept as a line too. find_first_of gives
    // npos on the last line, min turns that into the size, and at then becomes size + 1, which
    // ends the loop.
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t end = std::min(list.find_first_of("\r\n", at), list.size());
      lines.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    // next_permutation goes upwards and returns false after the highest order, so only a sorted
    // start visits them all. The third list has six lines and the empty piece at its end, which
    // makes 7! = 5040 catalogues.
    std::sort(lines.begin(), lines.end());
    do {
      std::string reordered;
      for (const std::string& line : lines) reordered += line + "\n";
      const PartCatalogue again = BuildPartCatalogue(ini, reordered);
      for (std::size_t b = 0; b < catalogue.Boxes.size(); ++b)
        EXPECT_EQ(again.Boxes[b].Items, catalogue.Boxes[b].Items) << catalogue.Boxes[b].Name;
    } while (std::next_permutation(lines.begin(), lines.end()));
  }
  // No blank is needed after the extension, and the NULs stay in the description. The shorter "Mo"
  // comes first. The length 9 counts Mo, two NULs, S, the separator and 973.
  EXPECT_EQ(Box(BuildPartCatalogue(ini, lists[0]), "cboTorso").Items,
            (Items{E("Mo", "973"), std::string("Mo\0\0S\x95" "973", 9)}));
}

TEST(PartCatalogueOrder, KeyedSortGivesTheOrderOfTheComparisonForTheWholeLibrary) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const std::string list = files::ReadWholeFile((test::SharedLDrawLibrary() / "parts.lst").string());
  std::vector<std::string> entries;
  // Splits at LF alone and looks for the extension in upper case only. The entries need not be
  // those a catalogue would build: both sorts get the same ones, and the test compares just their
  // order.
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find('\n', at), list.size());
    const std::string line = list.substr(at, end - at);
    const std::size_t dat = line.find(".DAT");
    // The 4 steps over ".DAT". The name is what stands before it and the description all that
    // follows.
    if (dat != std::string::npos) entries.push_back(PartEntryText(line.substr(dat + 4), line.substr(0, dat)));
    at = end + 1;
  }
  // Keeps the test from passing on a list that gave few entries or none.
  ASSERT_GT(entries.size(), 10000u);
  ExpectKeyedSortMatchesComparison(std::move(entries));
}

}  // namespace
}  // namespace pawnsmith
