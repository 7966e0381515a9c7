// Templates kept in the user's Templates.ini beside the shipped one: choices come back as they
// were saved, changes keep every other line byte for byte, refusals and damaged files change
// nothing, and the shipped templates hold only parts their slots' lists offer and are found
// again in their own lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "compose/recognition/FigureRecognition.h"
#include "compose/templates/TemplateSection.h"
#include "compose/templates/TemplateStore.h"
#include "catalogue/read/PartCatalogue.h"
#include "ldraw/MovedParts.h"
#include "platform/files/Files.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using test::ReadTextFile;
using test::WriteTextFile;

const std::string kShipped = PAWNSMITH_SHIPPED_TEMPLATES;

// A shipped file of two templates, and the user's own file, in a folder of the test's own.
class TemplateStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTextFile(ShippedPath(), "[Default Figure]\r\n\r\n[Knight]\r\nHat=3844.DAT\r\n");
  }
  std::string ShippedPath() const { return (folder_ / "Templates-shipped.ini").string(); }
  std::string UserPath() const { return (folder_ / "user" / "Templates.ini").string(); }
  void WriteUser(const std::string& text) const {
    fs::create_directories(fs::path(UserPath()).parent_path());
    WriteTextFile(UserPath(), text);
  }
  TemplateStore Load() const { return TemplateStore::Load(UserPath(), ShippedPath()); }

  test::TempFolder folder_;
};

FigureChoices Changed(const std::function<void(FigureChoices&)>& change) {
  FigureChoices choices = DefaultChoices();
  change(choices);
  return choices;
}

struct RoundTripCase {
  const char* Name;
  FigureChoices Choices;
};

TEST_F(TemplateStoreTest, EveryKindOfChoiceComesBackFromTheFileAsItWasSaved) {
  const std::vector<RoundTripCase> cases = {
      {"the default figure", DefaultChoices()},
      {"old arms", Changed([](FigureChoices& c) { c.OldParts = true; })},
      {"parts, none and colours", Changed([](FigureChoices& c) {
         c.Parts[SlotHat] = "3844.DAT";
         c.Parts[SlotHead] = "";
         c.Parts[SlotRightFootwear] = "2599.DAT";
         c.Colors[SlotTorso] = 0x2FF8800;  // a direct colour
         c.Colors[SlotLeftHand] = 0;
       })},
      {"angles to the fifth decimal", Changed([](FigureChoices& c) {
         c.Angles[SlotHead] = 1;
         c.Angles[SlotRightArm] = kFullTurnUnits - 1;
         c.Angles[SlotHips] = kFullTurnUnits;
         c.Angles[SlotLeftFootwear] = 1250000;
       })},
      {"instructions, empty ones and the hat's string", Changed([](FigureChoices& c) {
         c.Parts[SlotRightTool] = "3959.DAT";
         c.Instructions[SlotRightTool] = "x,90,t,0,-2,0";
         c.Instructions[SlotLeftTool] = "";
         c.Parts[SlotHatAccessory] = "2447.DAT";
         c.Instructions[SlotHatAccessory] = "v,6.5,0";
         c.Instructions[SlotHat] = "v,-6,2";
         c.Instructions[SlotNeckwear] = "tn,0,-44,0 th,0,-4,0";
       })},
  };
  for (const char* name : {"Knight of \xC4gypten", "a=b;c", "R\xE4uber 2"}) {
    SCOPED_TRACE(name);
    for (const RoundTripCase& c : cases) {
      SCOPED_TRACE(c.Name);
      TemplateStore store = Load();
      store.Save(name, c.Choices);
      const TemplateStore again = Load();
      EXPECT_EQ(again.Find(name), c.Choices);
      EXPECT_EQ(store.Find(name), again.Find(name)) << "the store and its file disagree";
      // The same figure text, as an independent look at what the choices make.
      EXPECT_EQ(ChoicesText(again.Find(name), nullptr), ChoicesText(c.Choices, nullptr));
    }
  }
}

TEST_F(TemplateStoreTest, ChangesKeepEveryOtherLineOfTheUsersFileByteForByte) {
  const std::string head = "; my figures\n\n";
  const std::string pirate = "[Pirate]\n; the tricorne\nHat =  2544.DAT\nHat Color=0\n\n";
  const std::string spaceman = "[Spaceman]\n  Torso=973P90.DAT\nTorso Color=4\n";
  WriteUser(head + pirate + spaceman);

  TemplateStore store = Load();
  EXPECT_FALSE(store.Save("Police", DefaultChoices()));
  std::string text = ReadTextFile(UserPath());
  EXPECT_EQ(text.substr(0, (head + pirate + spaceman).size()), head + pirate + spaceman);
  EXPECT_NE(text.find("\n[Police]\nOld Parts=No\n"), std::string::npos) << "the file's own LF ends";

  store.Rename("pirate", "Buccaneer");
  text = ReadTextFile(UserPath());
  const std::string renamed = head + "[Buccaneer]\n; the tricorne\nHat =  2544.DAT\nHat Color=0\n\n";
  EXPECT_EQ(text.substr(0, renamed.size()), renamed);

  store.Delete("Spaceman");
  text = ReadTextFile(UserPath());
  EXPECT_EQ(text.find("Spaceman"), std::string::npos);
  EXPECT_EQ(text.substr(0, head.size()), head);

  // Replacing one takes its old lines out and leaves the others.
  const FigureChoices oldArms = Changed([](FigureChoices& c) { c.OldParts = true; });
  EXPECT_TRUE(store.Save("BUCCANEER", oldArms));
  EXPECT_EQ(Load().Find("Buccaneer"), oldArms);
  EXPECT_EQ(Load().Names(), (std::vector<std::string>{"Default Figure", "Knight", "Police", "BUCCANEER"}));
}

struct RefusalCase {
  const char* Name;
  std::function<void(TemplateStore&)> Act;
  const char* Says;
};

TEST_F(TemplateStoreTest, RefusedChangesSayWhyAndLeaveTheFileAsItWas) {
  const std::string before = "[Mine]\r\nHead Color=2\r\n\r\n[Other]\r\n";
  const std::vector<RefusalCase> cases = {
      {"a shipped name", [](TemplateStore& s) { s.Save("knight", DefaultChoices()); }, "shipped template's"},
      {"renamed to a shipped name", [](TemplateStore& s) { s.Rename("Mine", "Default Figure"); }, "shipped template's"},
      {"renaming a shipped one", [](TemplateStore& s) { s.Rename("Knight", "Mine 2"); }, "cannot be renamed"},
      {"deleting a shipped one", [](TemplateStore& s) { s.Delete("Knight"); }, "cannot be deleted"},
      {"renamed onto another", [](TemplateStore& s) { s.Rename("Mine", "other"); }, "already"},
      {"an unknown one", [](TemplateStore& s) { s.Delete("Nobody"); }, "\"Default Figure\", \"Knight\", \"Mine\", \"Other\""},
      {"an empty name", [](TemplateStore& s) { s.Save("", DefaultChoices()); }, "needs a name"},
      {"spaces around", [](TemplateStore& s) { s.Save(" Mine", DefaultChoices()); }, "spaces"},
      {"brackets", [](TemplateStore& s) { s.Rename("Mine", "a]b"); }, "\"]\""},
      {"a comment's start", [](TemplateStore& s) { s.Save(";Mine", DefaultChoices()); }, "\";\""},
      {"a control character", [](TemplateStore& s) { s.Save("a\tb", DefaultChoices()); }, "control"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteUser(before);
    TemplateStore store = Load();
    try {
      c.Act(store);
      ADD_FAILURE() << "not refused";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadTextFile(UserPath()), before);
    EXPECT_EQ(store.Names(), Load().Names());
  }
}

struct DamageCase {
  const char* Name;
  std::string Text;
  const char* Says;
};

TEST_F(TemplateStoreTest, ADamagedFileIsAnErrorNamingWhereAndIsNeverWrittenOver) {
  const std::vector<DamageCase> cases = {
      {"a colour", "[Mine]\nHat Color=red\n", "template \"Mine\": Hat Color=red: is not an LDraw colour"},
      {"a negative colour", "[Mine]\nHat Color=-1\n", "Hat Color=-1"},
      {"an angle", "[Mine]\nHead Angle=12.345678\n", "Head Angle=12.345678: is not an angle"},
      {"an angle past a turn", "[Mine]\nHead Angle=361\n", "Head Angle=361"},
      {"the torso's angle", "[Mine]\nTorso Angle=1\n", "Torso Angle=1: is not a key"},
      {"an arm's part", "[Mine]\nLeft Arm=976.DAT\n", "Left Arm=976.DAT: is not a key"},
      {"a typing error", "[Mine]\nHaed=3626.DAT\n", "Haed=3626.DAT"},
      {"the arms", "[Mine]\nOld Parts=maybe\n", "\"Yes\" or \"No\""},
      {"a name twice", "[Mine]\n[Yours]\n[MINE]\n", "\"MINE\" is given twice"},
      {"a shipped name", "[knight]\nHat Color=4\n", "takes the name of a shipped template"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteUser(c.Text);
    try {
      Load();
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(UserPath()), std::string::npos) << message;
      EXPECT_NE(message.find(c.Says), std::string::npos) << message;
    }
    EXPECT_EQ(ReadTextFile(UserPath()), c.Text);
  }
  // A damaged shipped file is as clear.
  WriteUser("");
  WriteTextFile(ShippedPath(), "[Default Figure]\nHips Angle=x\n");
  EXPECT_THROW(
      try { Load(); } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(ShippedPath()), std::string::npos) << e.what();
        throw;
      },
      Error);
}

TEST_F(TemplateStoreTest, AMissingFileHoldsNothingAndAFolderInItsPlaceIsNeverWrittenOver) {
  EXPECT_EQ(Load().Names(), (std::vector<std::string>{"Default Figure", "Knight"}));
  fs::create_directories(fs::path(UserPath()) / "kept");
  TemplateStore store = Load();
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"Default Figure", "Knight"}));
  try {
    store.Save("Mine", DefaultChoices());
    ADD_FAILURE() << "saved";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("Templates.ini"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(fs::path(UserPath()) / "kept"));
}

struct UnwritableCase {
  const char* Name;
  bool KeepsAFile;  // the user's file is there to be renamed in and deleted from
  std::function<void(const fs::path& user, const std::string& text)> Make;
};

TEST_F(TemplateStoreTest, ASaveThatCannotBeWrittenSaysSoAndLosesNothing) {
  const std::string before = "[Mine]\nHead Color=2\n";
  const fs::path user = UserPath();
  const std::vector<UnwritableCase> cases = {
      // The user made the file read-only: honoured whoever runs the program.
      {"a read-only file", true, [](const fs::path& path, const std::string& text) {
         WriteTextFile(path, text);
         fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       }},
      // No account can write into a file.
      {"a file where the folder would be", false, [](const fs::path& path, const std::string&) {
         WriteTextFile(path.parent_path(), "not a folder");
       }},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(user.parent_path());
    fs::create_directories(user.parent_path());
    if (!c.KeepsAFile) fs::remove(user.parent_path());
    c.Make(user, before);
    TemplateStore store = Load();
    const std::vector<std::string> names = store.Names();
    std::vector<std::function<void()>> changes{[&] { store.Save("New", DefaultChoices()); }};
    if (c.KeepsAFile) {
      changes.push_back([&] { store.Save("Mine", DefaultChoices()); });
      changes.push_back([&] { store.Rename("Mine", "Yours"); });
      changes.push_back([&] { store.Delete("Mine"); });
    }
    for (const auto& change : changes) {
      try {
        change();
        ADD_FAILURE() << "saved";
      } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("Templates.ini"), std::string::npos) << e.what();
      }
      EXPECT_EQ(store.Names(), names);
    }
    if (c.KeepsAFile) {
      EXPECT_EQ(ReadTextFile(user), before);
      EXPECT_EQ(store.Find("Mine").Colors[SlotHead], 2);
      fs::permissions(user, fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

TEST_F(TemplateStoreTest, ANewFolderIsMadeForTheFirstTemplate) {
  ASSERT_FALSE(fs::exists(fs::path(UserPath()).parent_path()));
  Load().Save("First", DefaultChoices());
  EXPECT_EQ(Load().Find("first"), DefaultChoices());
  // A new file has the line ends of the Windows editors, as MiniPart.ini.
  EXPECT_EQ(ReadTextFile(UserPath()).substr(0, 21), "[First]\r\nOld Parts=No");
}

// The templates shipped with the program, composed with the shipped catalogue: every part one
// that its slot's list offers (the accessory one its headgear takes), every colour in the
// colour list, every figure composed without a fault.
TEST(ShippedTemplates, HoldOnlyPartsTheirSlotsListsOfferAndCompose) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const IniFile catalogue = IniFile::FromText(files::ReadWholeFile(PAWNSMITH_SHIPPED_MINIPART));
  const PartCatalogue parts = LoadPartLists(catalogue, test::SharedLDrawLibrary().string());
  const TemplateStore store = TemplateStore::Load("", kShipped);
  ASSERT_GE(store.Names().size(), 5u);
  EXPECT_EQ(store.Names().front(), "Default Figure");
  // The built-in parts of a new figure may be "~Moved to" stubs; their boxes offer where they lead.
  const auto offered = [](const std::vector<std::string>& items, const std::string& part) {
    const std::string worn = FollowMovedParts(test::SharedLDrawLibrary().string() + "/", part);
    for (const std::string& item : items)
      if (EqualsNoCase(PartEntryFileName(item).value_or(""), worn)) return true;
    return false;
  };
  for (const std::string& name : store.Names()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(store.IsShipped(name));
    const FigureChoices choices = store.Find(name);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      SCOPED_TRACE(slot);
      const std::string& part = choices.Parts[static_cast<std::size_t>(slot)];
      EXPECT_TRUE(catalogue.Find("Colors", std::to_string(choices.Colors[static_cast<std::size_t>(slot)])))
          << "colour " << choices.Colors[static_cast<std::size_t>(slot)];
      const PartBox* box = parts.BoxForSlot(slot);
      if (!box || part.empty()) continue;
      if (slot == SlotHatAccessory) {
        const std::string hat = choices.Parts[SlotHat].substr(0, choices.Parts[SlotHat].find('.'));
        const auto items = AccessoryBoxItems(parts, catalogue.ReadString("Hats", hat, "Y"));
        ASSERT_TRUE(items) << "the headgear " << hat << " takes no accessory";
        EXPECT_TRUE(offered(*items, part)) << part;
      } else {
        EXPECT_TRUE(offered(box->Items, part)) << part << " is not in " << box->Name;
      }
    }
    EXPECT_NO_THROW(ChoicesText(choices, &catalogue));
  }
}

// A shipped figure written into a document is found again as the figure the template makes: the
// same parts in the same slots, their colours and angles, not merely lines that come back.
TEST(ShippedTemplates, AreFoundAgainInTheirLinesWithTheChoicesThatMadeThem) {
  const IniFile catalogue = IniFile::FromText(files::ReadWholeFile(PAWNSMITH_SHIPPED_MINIPART));
  const TemplateStore store = TemplateStore::Load("", kShipped);
  for (const std::string& name : store.Names()) {
    SCOPED_TRACE(name);
    const FigureChoices made = store.Find(name);
    const std::string lines = ChoicesText(made, &catalogue);
    const FigureSearch search = FindFigures("0 Before\r\n" + lines + "0 After\r\n", &catalogue);
    ASSERT_EQ(search.Figures.size(), 1u);
    const FigureChoices& found = search.Figures[0].Choices;
    EXPECT_EQ(ChoicesText(found, &catalogue), lines);
    EXPECT_EQ(found.OldParts, made.OldParts);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      SCOPED_TRACE(slot);
      const auto i = static_cast<std::size_t>(slot);
      if (slot == SlotLeftArm || slot == SlotLeftHand || slot == SlotRightArm || slot == SlotRightHand) {
        EXPECT_EQ(found.Colors[i], made.Colors[i]);
        EXPECT_EQ(found.Angles[i], made.Angles[i]);
        continue;
      }
      EXPECT_TRUE(EqualsNoCase(found.Parts[i], made.Parts[i])) << found.Parts[i] << " for " << made.Parts[i];
      // A slot without a part has no line to give its colour or angle back.
      if (made.Parts[i].empty()) continue;
      EXPECT_EQ(found.Colors[i], made.Colors[i]);
      EXPECT_EQ(found.Angles[i], made.Angles[i]);
      // The catalogue's instruction, not one read from the line that happens to write the same.
      EXPECT_EQ(found.Instructions[i], made.Instructions[i]);
    }
  }
}

}  // namespace
}  // namespace pawnsmith
