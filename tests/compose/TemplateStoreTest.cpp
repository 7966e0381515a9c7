// Templates kept in the user's Templates.ini beside the shipped one: choices come back as they
// were saved, changes keep every other line byte for byte, refusals and damaged files change
// nothing, and the shipped templates hold only parts their slots' lists offer and are found
// again in their own lines.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Text1252.h"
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

// The path of the real shipped file, set by the build. Only the ShippedTemplates tests read it;
// the fixture below writes a small file of its own, so that its expected names do not change with
// the shipped templates.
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
  // The user's file in a folder that stands for the user's settings folder.
  TemplateStore Load() const { return TemplateStore::Load(UserPath(), ShippedPath(), UserFolder::Settings); }

  test::TempFolder folder_;
};

// Starts from the default figure, so that a case names only what it changes and everything else
// must come back as the default.
FigureChoices Changed(const std::function<void(FigureChoices&)>& change) {
  FigureChoices choices = DefaultChoices();
  change(choices);
  return choices;
}

struct RoundTripCase {
  const char* Name;
  FigureChoices Choices;
};

// All cases share one folder, so from the second case on each Save replaces the template that the
// case before left under the same name. Leftovers of the earlier choices, such as the hat of an
// earlier case, would show as a difference.
TEST_F(TemplateStoreTest, EveryKindOfChoiceComesBackFromTheFileAsItWasSaved) {
  const std::vector<RoundTripCase> cases = {
      {"the default figure", DefaultChoices()},
      {"old arms", Changed([](FigureChoices& c) { c.OldParts = true; })},
      {"parts, none and colours", Changed([](FigureChoices& c) {
         c.Parts[SlotHat] = "3844.DAT";
         // No part at all is a choice too: it must come back empty and not turn into the default
         // head.
         c.Parts[SlotHead] = "";
         c.Parts[SlotRightFootwear] = "2599.DAT";
         c.Colors[SlotTorso] = 0x2FF8800;  // a direct colour
         // Colour 0 is a real colour and must not be taken for one that was not given.
         c.Colors[SlotLeftHand] = 0;
       })},
      {"angles to the fifth decimal", Changed([](FigureChoices& c) {
         // One unit is a step in the fifth decimal, so this is the smallest angle, 0.00001
         // degrees. The 1250000 below is 12.5 degrees.
         c.Angles[SlotHead] = 1;
         c.Angles[SlotRightArm] = kFullTurnUnits - 1;
         // A full turn must come back as a full turn. Folding it to 0 would describe the same
         // position but fail the comparison.
         c.Angles[SlotHips] = kFullTurnUnits;
         c.Angles[SlotLeftFootwear] = 1250000;
       })},
      {"instructions, empty ones and the hat's string", Changed([](FigureChoices& c) {
         c.Parts[SlotRightTool] = "3959.DAT";
         c.Instructions[SlotRightTool] = "x,90,t,0,-2,0";
         c.Instructions[SlotLeftTool] = "";
         c.Parts[SlotHatAccessory] = "2447.DAT";
         c.Instructions[SlotHatAccessory] = "v,6.5,0";
         // The hat's string is changed while its part stays the default, so the file has to keep
         // the string on its own account.
         c.Instructions[SlotHat] = "v,-6,2";
         c.Instructions[SlotNeckwear] = "tn,0,-44,0 th,0,-4,0";
       })},
  };
  // The names put pressure on the section heading: letters outside ASCII as single Windows-1252
  // bytes, and "=" and ";", which mean something elsewhere in an INI file but must be plain text
  // here. Each hex escape ends where it should because the next letter, g or u, is no hex digit.
  for (const char* name : {"Knight of \xC4gypten", "a=b;c", "R\xE4uber 2"}) {
    SCOPED_TRACE(name);
    for (const RoundTripCase& c : cases) {
      SCOPED_TRACE(c.Name);
      TemplateStore store = Load();
      store.Save(name, c.Choices);
      // Loaded after the save, so that the choices checked next come from the file and not from
      // the memory of the store that saved them.
      const TemplateStore again = Load();
      EXPECT_EQ(again.Find(name), c.Choices);
      EXPECT_EQ(store.Find(name), again.Find(name)) << "the store and its file disagree";
      // The same figure text, as an independent look at what the choices make.
      EXPECT_EQ(ChoicesText(again.Find(name), nullptr), ChoicesText(c.Choices, nullptr));
    }
  }
}

// The text uses bare LF ends, comments, a double space and an indented key, all of which would be
// lost if the file were written anew from the parsed choices. The steps build on each other, each
// starting from the file the one before left.
TEST_F(TemplateStoreTest, ChangesKeepEveryOtherLineOfTheUsersFileByteForByte) {
  const std::string head = "; my figures\n\n";
  const std::string pirate = "[Pirate]\n; the tricorne\nHat =  2544.DAT\nHat Color=0\n\n";
  const std::string spaceman = "[Spaceman]\n  Torso=973P90.DAT\nTorso Color=4\n";
  WriteUser(head + pirate + spaceman);

  TemplateStore store = Load();
  // False means that no template of this name was replaced; saving over one returns true, as
  // further down.
  EXPECT_FALSE(store.Save("Police", DefaultChoices()));
  std::string text = ReadTextFile(UserPath());
  // The new template goes behind the existing text, which must still be there as an unbroken
  // beginning of the file.
  EXPECT_EQ(text.substr(0, (head + pirate + spaceman).size()), head + pirate + spaceman);
  EXPECT_NE(text.find("\n[Police]\nOld Parts=No\n"), std::string::npos) << "the file's own LF ends";

  // The old name is found whatever its case, "pirate" for [Pirate]. Only the heading line may
  // change.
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
  // The old section is found in spite of the different case, but the new one takes the spelling
  // given now and goes to the end: the names below list BUCCANEER behind Police, with the shipped
  // templates first.
  EXPECT_TRUE(store.Save("BUCCANEER", oldArms));
  EXPECT_EQ(Load().Find("Buccaneer"), oldArms);
  EXPECT_EQ(Load().Names(), (std::vector<std::string>{"Default Figure", "Knight", "Police", "BUCCANEER"}));
}

struct RefusalCase {
  const char* Name;
  std::function<void(TemplateStore&)> Act;
  // A piece of the message that belongs to this refusal alone among the checks, so that a case
  // cannot pass by being refused for another reason.
  const char* Says;
};

TEST_F(TemplateStoreTest, RefusedChangesSayWhyAndLeaveTheFileAsItWas) {
  const std::string before = "[Mine]\r\nHead Color=2\r\n\r\n[Other]\r\n";
  const std::vector<RefusalCase> cases = {
      {"a shipped name", [](TemplateStore& s) { s.Save("knight", DefaultChoices()); }, "the name \"knight\" belongs to a shipped template; give your own template another name"},
      {"renamed to a shipped name", [](TemplateStore& s) { s.Rename("Mine", "Default Figure"); }, "belongs to a shipped template"},
      {"renaming a shipped one", [](TemplateStore& s) { s.Rename("Knight", "Mine 2"); }, "cannot be renamed"},
      {"deleting a shipped one", [](TemplateStore& s) { s.Delete("Knight"); }, "cannot be deleted"},
      {"renamed onto another", [](TemplateStore& s) { s.Rename("Mine", "other"); }, "already"},
      {"an unknown one", [](TemplateStore& s) { s.Delete("Nobody"); }, "\"Default Figure\", \"Knight\", \"Mine\", \"Other\""},
      {"an empty name", [](TemplateStore& s) { s.Save("", DefaultChoices()); }, "needs a name"},
      {"spaces around", [](TemplateStore& s) { s.Save(" Mine", DefaultChoices()); }, "cannot start or end with a space"},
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
      {"a colour", "[Mine]\nHat Color=red\n", "in the template \"Mine\", the line \"Hat Color=red\": the value is not an LDraw colour"},
      {"a negative colour", "[Mine]\nHat Color=-1\n", "\"Hat Color=-1\""},
      {"an angle", "[Mine]\nHead Angle=12.345678\n", "\"Head Angle=12.345678\": the value is not an angle"},
      {"an angle past a turn", "[Mine]\nHead Angle=361\n", "\"Head Angle=361\""},
      {"an angle that is no number", "[Mine]\nHead Angle=nan\n", "\"Head Angle=nan\": the value is not an angle"},
      {"the torso's angle", "[Mine]\nTorso Angle=1\n", "\"Torso Angle=1\": \"Torso Angle\" is not a key of a template"},
      {"an arm's colour", "[Mine]\nLeft Arm Colour=4\n", "\"Left Arm Colour=4\": \"Left Arm Colour\" is not a key"},
      {"a typing error", "[Mine]\nHaed=3626.DAT\n", "\"Haed=3626.DAT\""},
      {"the arms", "[Mine]\nOld Parts=maybe\n", "neither \"Yes\" nor \"No\""},
      {"a name twice", "[Mine]\n[Yours]\n[MINE]\n", "\"MINE\" is given twice"},
      {"a shipped name", "[knight]\nHat Color=4\n", "has the name of a shipped template; give it another name in the file"},
      // What the command line refuses, refused as the file is read.
      {"a control character in a part", "[Mine]\nHat=3624\x01.dat\n",
       "in the template \"Mine\", the line \"Hat=3624\\x01.dat\": the value holds a control character (code 1 at character 5)"},
      {"a control character in an instruction", "[Mine]\nRight Tool Instruction=x,90\x1b,y,1\n", "(code 27 at character 5)"},
      {"a DEL in a value", "[Mine]\nHead=3626\x7f.dat\n", "(code 127 at character 5)"},
      {"an unknown word", "[Mine]\nRight Tool Instruction=zz,1\n",
       "in the template \"Mine\", the line \"Right Tool Instruction=zz,1\": Unknown word \"zz\" in the tool's placement instruction"},
      {"a number that is none", "[Mine]\nLeft Tool Instruction=t,nan,0,0\n",
       "\"Left Tool Instruction=t,nan,0,0\": 'nan' is not a valid floating point value"},
      {"an infinite turn", "[Mine]\nNeckwear Instruction=x,inf\n", "\"Neckwear Instruction=x,inf\": 'inf' is not"},
      {"a placement beyond a line's numbers", "[Mine]\nLeft Tool Instruction=t,1e309,0,0\n",
       "\"Left Tool Instruction=t,1e309,0,0\": Placement out of range"},
      {"an accessory short of a number", "[Mine]\nHat Accessory Instruction=f,1,2\n",
       "\"Hat Accessory Instruction=f,1,2\": List index out of bounds (3)"},
      {"an empty attachment string", "[Mine]\nHat Instruction=\n", "\"Hat Instruction=\": Empty"},
      {"a key twice", "[Mine]\nHat Color=4\nhat color=4\n", "\"hat color=4\": the key is given twice"},
      {"a line without \"=\"", "[Mine]\nHat Color 4\n", "in the template \"Mine\", the line \"Hat Color 4\" is no entry"},
      {"a key before any section", "Hat Color=4\n[Mine]\n", "the line \"Hat Color=4\" stands before the first template"},
      {"an empty name", "[Mine]\n[]\nHat Color=4\n", "the template name \"\" cannot be used: a template needs a name"},
      {"a DEL in a name", "[Mi\x7fne]\n", "the template name \"Mi\\x7Fne\" cannot be used: a template's name cannot hold control"},
      {"a name a save refuses", "[;Mine]\n", "cannot start with \";\""},
      {"a bracket in a name", "[a]b]\n", "cannot hold \"[\" or \"]\""},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteUser(c.Text);
    TemplateStore store = Load();
    const std::string& message = store.UserFileFault();
    EXPECT_NE(message.find(UserPath()), std::string::npos) << message;
    EXPECT_NE(message.find(c.Says), std::string::npos) << message;
    EXPECT_EQ(FindControlCharacter(message), std::string::npos) << "a control character reaches the message";
    // The shipped templates are there, none of the user's, and nothing is written.
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"Default Figure", "Knight"}));
    EXPECT_EQ(store.Find("Knight").Parts[SlotHat], "3844.DAT");
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { store.Save("New", DefaultChoices()); }, [&] { store.Save("Mine", DefaultChoices()); },
             [&] { store.Rename("Mine", "Yours"); }, [&] { store.Delete("Mine"); }}) {
      try {
        change();
        ADD_FAILURE() << "changed";
      } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("until it is mended"), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(ReadTextFile(UserPath()), c.Text);
  }
  // A damaged shipped file is as clear, and stops the loading.
  WriteUser("");
  WriteTextFile(ShippedPath(), "[Default Figure]\nHips Angle=x\n");
  EXPECT_THROW(
      try { Load(); } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(ShippedPath()), std::string::npos) << e.what();
        throw;
      },
      Error);
}

// Every value the file's writer writes is one its reader takes; choices a reading would refuse
// are refused before the file changes.
TEST_F(TemplateStoreTest, WhatASaveWritesIsNeverRefusedWhenRead) {
  TemplateStore store = Load();
  const FigureChoices tools = Changed([](FigureChoices& c) {
    c.Parts[SlotLeftTool] = "3959.DAT";
    c.Instructions[SlotLeftTool] = "rx,-45.125 t,1e3,-0.5,2";
    c.Parts[SlotHatAccessory] = "2447.DAT";
    c.Instructions[SlotHatAccessory] = "f,0,0,0";
    c.Instructions[SlotHat] = "F 1 2 3";
  });
  store.Save("Tools", tools);
  EXPECT_EQ(Load().UserFileFault(), "");
  EXPECT_EQ(Load().Find("tools"), tools);
  const std::string before = ReadTextFile(UserPath());
  for (const FigureChoices& refused :
       {Changed([](FigureChoices& c) { c.Parts[SlotHat] = "3624\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat"; }),
        Changed([](FigureChoices& c) { c.Instructions[SlotRightTool] = "t,nan,0,0"; })}) {
    EXPECT_THROW(store.Save("Refused", refused), Error);
    EXPECT_EQ(ReadTextFile(UserPath()), before);
    EXPECT_FALSE(store.Has("Refused"));
  }
}

TEST_F(TemplateStoreTest, AMissingFileHoldsNothingAndAFolderInItsPlaceIsNeverWrittenOver) {
  EXPECT_EQ(Load().Names(), (std::vector<std::string>{"Default Figure", "Knight"}));
  EXPECT_EQ(Load().UserFileFault(), "");
  fs::create_directories(fs::path(UserPath()) / "kept");
  TemplateStore store = Load();
  // Not an empty file: a folder where the file belongs is said, and the shipped ones still load.
  EXPECT_NE(store.UserFileFault().find(UserPath() + "': it is a folder"), std::string::npos) << store.UserFileFault();
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"Default Figure", "Knight"}));
  try {
    store.Save("Mine", DefaultChoices());
    ADD_FAILURE() << "saved";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Templates.ini"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(fs::path(UserPath()) / "kept"));
}

#ifndef _WIN32
// A FIFO or a device is never opened as the file: opening a FIFO would wait for a writer.
TEST_F(TemplateStoreTest, AFifoOrADeviceInTheFilesPlaceIsSaidAndNeverWaitedOn) {
  fs::create_directories(fs::path(UserPath()).parent_path());
  ASSERT_EQ(mkfifo(UserPath().c_str(), 0600), 0);
  EXPECT_NE(Load().UserFileFault().find("a FIFO"), std::string::npos) << Load().UserFileFault();
  EXPECT_NE(TemplateStore::Load("/dev/null", ShippedPath()).UserFileFault().find("a device"), std::string::npos);
}
#endif

struct UnwritableCase {
  const char* Name;
  // Without a file there is no template of the user's to rename, replace or delete, so only saving
  // a new one is tried.
  bool KeepsAFile;  // the user's file is there to be renamed in and deleted from
  std::function<void(const fs::path& user, const std::string& text)> Make;
};

// Every change must throw, name the file and leave the store's names as they were. The changes of
// a case run on one store, so one that stayed in memory after its failure would upset those that
// follow.
TEST_F(TemplateStoreTest, ASaveThatCannotBeWrittenSaysSoAndLosesNothing) {
  const std::string before = "[Mine]\nHead Color=2\n";
  const fs::path user = UserPath();
  const std::vector<UnwritableCase> cases = {
      // The user made the file read-only: honoured whoever runs the program.
      {"a read-only file", true, [](const fs::path& path, const std::string& text) {
         WriteTextFile(path, text);
         // Takes away the write permission of owner, group and others, while reading stays
         // possible, so that Load still succeeds.
         fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       }},
      // No account can write into a file.
      {"a file where the folder would be", false, [](const fs::path& path, const std::string&) {
         // A plain file now has the name of the folder, so neither the folder nor a file inside it
         // can be made.
         WriteTextFile(path.parent_path(), "not a folder");
       }},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(user.parent_path());
    fs::create_directories(user.parent_path());
    // The folder was only just made and is empty, so a plain remove is enough. It has to go before
    // Make can put a file under the same name.
    if (!c.KeepsAFile) fs::remove(user.parent_path());
    c.Make(user, before);
    TemplateStore store = Load();
    const std::vector<std::string> names = store.Names();
    // The changes hold the store by reference, so they must run within this pass of the loop,
    // while it exists.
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
      // The names alone would not show a replacement left in memory, since saving over Mine keeps
      // its name. Its head colour must still be the 2 of the file, not the default.
      EXPECT_EQ(store.Find("Mine").Colors[SlotHead], 2);
      // Gives the write permission back, so that a read-only file does not stand in the way when
      // the folder is removed.
      fs::permissions(user, fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

TEST_F(TemplateStoreTest, ANewFolderIsMadeForTheFirstTemplate) {
  // Checks the starting point: with the folder already there the test would pass without showing
  // that Save makes it.
  ASSERT_FALSE(fs::exists(fs::path(UserPath()).parent_path()));
  Load().Save("First", DefaultChoices());
  EXPECT_EQ(Load().Find("first"), DefaultChoices());
  // A new file has the line ends of the Windows editors, as MiniPart.ini.
  EXPECT_EQ(ReadTextFile(UserPath()).substr(0, 21), "[First]\r\nOld Parts=No");
}

// Only the user's own settings folder is made: a file the user named elsewhere needs its folder,
// as every other output does, and nothing is made on the way.
TEST_F(TemplateStoreTest, NoFolderIsMadeButTheUsersSettingsFolder) {
  const fs::path named = folder_.Path() / "nonexistent" / "dir" / "T.ini";
  TemplateStore store = TemplateStore::Load(named.string(), ShippedPath());
  try {
    store.Save("S1", DefaultChoices());
    ADD_FAILURE() << "saved";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(folder_.Path() / "nonexistent"));
  EXPECT_FALSE(store.Has("S1"));
  // Nor is the settings folder made by reading, only by a save into it.
  Load();
  EXPECT_FALSE(fs::exists(fs::path(UserPath()).parent_path()));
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
  // The built-in parts of a new figure may be "~Moved to" stubs; their boxes offer where they
  // lead. A standard arm or hand, under any of its names, is offered by the box's standard entry.
  const auto offered = [](const PartBox& box, const std::vector<std::string>& items, const std::string& part) {
    const std::string worn = FollowMovedParts(test::SharedLDrawLibrary().string() + "/", part);
    for (const std::string& item : items) {
      const std::string file = PartEntryFileName(item).value_or("");
      if (EqualsNoCase(file, worn)) return true;
      if (HoldsStandardPart(box.Slot, part) && HoldsStandardPart(box.Slot, file)) return true;
    }
    return false;
  };
  for (const std::string& name : store.Names()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(store.IsShipped(name));
    const FigureChoices choices = store.Find(name);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      SCOPED_TRACE(slot);
      const std::string& part = choices.Parts[static_cast<std::size_t>(slot)];
      // An empty hip accessory's colour is not written: the template keeps the figure's own.
      if (slot != SlotHipAccessory || !part.empty()) {
        EXPECT_TRUE(catalogue.Find("Colors", std::to_string(choices.Colors[static_cast<std::size_t>(slot)])))
            << "colour " << choices.Colors[static_cast<std::size_t>(slot)];
      }
      const PartBox* box = parts.BoxForSlot(slot);
      if (!box || part.empty()) continue;
      if (slot == SlotHatAccessory) {
        const std::string hat = choices.Parts[SlotHat].substr(0, choices.Parts[SlotHat].find('.'));
        const auto items = AccessoryBoxItems(parts, catalogue.ReadString("Hats", hat, "Y"));
        ASSERT_TRUE(items) << "the headgear " << hat << " takes no accessory";
        EXPECT_TRUE(offered(*box, *items, part)) << part;
      } else {
        EXPECT_TRUE(offered(*box, box->Items, part)) << part << " is not in " << box->Name;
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
    // Lines before and after the figure make the search find where it begins and ends, as in a
    // real document.
    const FigureSearch search = FindFigures("0 Before\r\n" + lines + "0 After\r\n", &catalogue);
    // Exactly one figure: none would make the access below invalid, and two would mean that the
    // lines were split.
    ASSERT_EQ(search.Figures.size(), 1u);
    const FigureChoices& found = search.Figures[0].Choices;
    // Equal text is not enough by itself, since different choices can write the same lines. That
    // is why the slots are compared one by one below.
    EXPECT_EQ(ChoicesText(found, &catalogue), lines);
    EXPECT_EQ(found.OldParts, made.OldParts);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      SCOPED_TRACE(slot);
      const auto i = static_cast<std::size_t>(slot);
      // For these slots only colour and angle are compared. A template cannot name an arm's part;
      // which arms the figure has is covered by the comparison of OldParts above.
      if (slot == SlotLeftArm || slot == SlotLeftHand || slot == SlotRightArm || slot == SlotRightHand) {
        EXPECT_EQ(found.Colors[i], made.Colors[i]);
        EXPECT_EQ(found.Angles[i], made.Angles[i]);
        continue;
      }
      // Compared without regard to case, because a file name in a line and in the template may be
      // written differently and still mean the same part.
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
