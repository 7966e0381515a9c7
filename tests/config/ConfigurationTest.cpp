/*
 * Runs ReadConfiguration against a temporary host folder, a fake registry and a made-up
 * environment, then saves the background colour back to MiniPart.ini. Each folder setting is
 * looked for in KVED.ini and then in the registry; the cases without a registry take the LDraw
 * folder, and only that one, from LDRAWDIR. L3LabDir and LDViewDir come back in the Configuration,
 * but the LDraw folder goes into a shared value read through LDrawBaseFolder, which outlives a
 * test. SaveBackgroundColor works on a Configuration read earlier and changes both the file and
 * the ini in memory.
 */
#include "config/Configuration.h"

#include <filesystem>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "ldraw/LDrawBaseFolder.h"
#include "platform/registry/FakeRegistry.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using platform::FakeRegistry;
using test::WriteTextFile;

// Collects the messages so that a test can count them. The sources hold only a pointer to it, so
// it must outlive the read.
class RecordingReporter : public MessageReporter {
public:
  void ShowMessage(const std::string& message) override { Messages.push_back(message); }
  std::vector<std::string> Messages;
};

// What the fake registry holds in a case: nullptr writes no value, and the two IsNumber flags
// write a number where text is expected. Some cases fill it by position, so a single string sets
// L3Lab and not LDraw; others name the members, which must then follow this order. Moving a member
// changes or breaks those cases.
struct Registry {
  const char* L3Lab = nullptr;
  const char* LDraw = nullptr;
  bool LDViewIsNumber = false;
  bool L3LabIsNumber = false;
  bool KeyExists = true;
};

struct SourceCase {
  // Becomes part of the test's name in GoogleTest, so it must be unique and hold only letters,
  // digits and underscores.
  const char* Name;
  const char* HostSettings;  // nullptr: no KVED.ini
  Registry InRegistry;
  bool HasRegistry;
  const char* LDrawVariable;  // nullptr: not set
  const char* ExpectedLDraw;
  const char* ExpectedL3Lab;
  const char* ExpectedLDView;
  int ExpectedMessages;
};

class ConfigurationSourcesTest : public testing::TestWithParam<SourceCase> {};

TEST_P(ConfigurationSourcesTest, TakesEachFolderFromWhereItStands) {
  const SourceCase& c = GetParam();
  test::TempFolder host;
  if (c.HostSettings) WriteTextFile(host / "KVED.ini", c.HostSettings);

  RecordingReporter reporter;
  ConfigurationSources sources;
  sources.HostFolder = host.Path().string() + "/";
  sources.Messages = &reporter;
  auto registry = std::make_unique<FakeRegistry>();
  const char* key = "Software\\Tolvane\\Kelvra\\TfrOptions";
  if (c.InRegistry.KeyExists) registry->AddKey(key);
  if (c.InRegistry.LDraw) registry->SetString(key, "edLDrawDir_Text", c.InRegistry.LDraw);
  // L3Lab is stored as an expandable string and LDraw as a plain one, so both kinds are read. The
  // expected %ProgramFiles%\L3Lab shows that the variable in it is not expanded.
  if (c.InRegistry.L3Lab) registry->SetExpandString(key, "edL3LabDir_Text", c.InRegistry.L3Lab);
  if (c.InRegistry.L3LabIsNumber) registry->SetDWord(key, "edL3LabDir_Text", 7);
  if (c.InRegistry.LDViewIsNumber) registry->SetDWord(key, "edLDViewDir_Text", 7);
  if (c.HasRegistry) sources.Registry = std::move(registry);
  std::vector<std::string> variablesAsked;
  sources.Environment = [&](const std::string& name) {
    variablesAsked.push_back(name);
    return std::string(c.LDrawVariable && name == "LDRAWDIR" ? c.LDrawVariable : "");
  };

  // The base folder outlives a single read, so a stale value is planted first: the cases that
  // expect an empty LDraw folder fail if the read sets it only when it finds one.
  SetLDrawBaseFolder("left over from an earlier activation\\");
  const Configuration configuration = ReadConfiguration(sources);
  EXPECT_EQ(LDrawBaseFolder(), c.ExpectedLDraw);
  EXPECT_EQ(configuration.L3LabDir, c.ExpectedL3Lab);
  EXPECT_EQ(configuration.LDViewDir, c.ExpectedLDView);
  EXPECT_EQ(static_cast<int>(reporter.Messages.size()), c.ExpectedMessages);
  for (const std::string& message : reporter.Messages) EXPECT_EQ(message, "Error reading the registry");
  // The environment stands in for the LDraw folder only.
  for (const std::string& name : variablesAsked) EXPECT_EQ(name, "LDRAWDIR");
}

const char* kAllThree =
    "[TfrOptions]\r\nedLDrawDir_Text=C:\\LDraw\r\nedL3LabDir_Text=C:\\L3Lab\r\n"
    "edLDViewDir_Text=C:\\Program Files\\LDView\r\n";

// The LDraw folder gets a backslash appended blindly: a plain C:\LDraw ends in one, a folder that
// already had one ends in two, and /usr/share/ldraw gets a backslash as well. An empty folder
// stays empty, and the other two folders are passed on as they stand. A blank entry counts as
// missing and lets the registry answer, while a number there leaves the folder empty and brings
// one message for each failing value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationSourcesTest,
    testing::Values(
        SourceCase{"AllInTheHostSettings", kAllThree, {"D:\\Other", "D:\\Other"}, true, "E:\\x",
                   "C:\\LDraw\\", "C:\\L3Lab", "C:\\Program Files\\LDView", 0},
        SourceCase{"SeparatorAppendedWithoutLookingAtTheFolder",
                   "[tfroptions]\nEDLDRAWDIR_TEXT=C:\\LDraw\\\n", {}, true, nullptr,
                   "C:\\LDraw\\\\", "", "", 0},
        SourceCase{"EmptyOrBlankEntriesFallBackToTheRegistry",
                   "[TfrOptions]\nedLDrawDir_Text=\nedL3LabDir_Text=   \n",
                   {"%ProgramFiles%\\L3Lab", "R:\\LDraw"}, true, nullptr, "R:\\LDraw\\",
                   "%ProgramFiles%\\L3Lab", "", 0},
        SourceCase{"LDrawInTheFileL3LabInTheRegistryLDViewNowhere",
                   "[TfrOptions]\nedLDrawDir_Text=C:\\LDraw\n", {"C:\\L3Lab"}, true, nullptr,
                   "C:\\LDraw\\", "C:\\L3Lab", "", 0},
        SourceCase{"NumberInTheRegistryGivesOneMessageAndAnEmptyFolder",
                   "[TfrOptions]\nedLDrawDir_Text=C:\\LDraw\n", {.L3LabIsNumber = true}, true,
                   nullptr, "C:\\LDraw\\", "", "", 1},
        SourceCase{"EachFailingValueReportsOnItsOwn", nullptr,
                   {.LDraw = "R:\\LDraw", .LDViewIsNumber = true, .L3LabIsNumber = true}, true,
                   nullptr, "R:\\LDraw\\", "", "", 2},
        SourceCase{"NoRegistryKeyNoMessage", nullptr, {.KeyExists = false}, true, nullptr, "", "",
                   "", 0},
        SourceCase{"NoRegistryTheLDrawVariableStandsIn", nullptr, {}, false, "/usr/share/ldraw",
                   "/usr/share/ldraw\\", "", "", 0},
        SourceCase{"TheHostSettingsComeBeforeTheVariable",
                   "[TfrOptions]\nedLDrawDir_Text=/home/me/ldraw\n", {}, false, "/usr/share/ldraw",
                   "/home/me/ldraw\\", "", "", 0},
        SourceCase{"NothingAnywhere", nullptr, {}, false, nullptr, "", "", "", 0}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.Name); });

TEST(ReadConfiguration, OpensTheHostKeyForEachValueAfresh) {
  test::TempFolder host;
  auto registry = std::make_unique<FakeRegistry>();
  // The sources take over the registry, so this plain pointer is kept to look at it after the
  // read; it is valid as long as sources holds the registry.
  FakeRegistry* fake = registry.get();
  ConfigurationSources sources;
  sources.HostFolder = host.Path().string() + "/";
  sources.Registry = std::move(registry);
  ReadConfiguration(sources);
  // With no KVED.ini the three folder values are all sought in the registry, with one opening
  // each. The recorded path starts with a backslash that the key in the cases above does not have.
  EXPECT_EQ(fake->OpenedPaths, std::vector<std::string>(3, "\\Software\\Tolvane\\Kelvra\\TfrOptions"));
}

TEST(ReadConfiguration, ASecondActivationDoesNotKeepTheFirstFolder) {
  test::TempFolder host;
  WriteTextFile(host / "KVED.ini", kAllThree);
  ConfigurationSources sources;
  sources.HostFolder = host.Path().string() + "/";
  ReadConfiguration(sources);
  EXPECT_EQ(LDrawBaseFolder(), "C:\\LDraw\\");
  // The section is still there but has no entries, so the second read finds nothing and must clear
  // the folder set by the first.
  WriteTextFile(host / "KVED.ini", "[TfrOptions]\n");
  ReadConfiguration(sources);
  EXPECT_EQ(LDrawBaseFolder(), "");
}

TEST(ReadConfiguration, ReadsMiniPartFromThePluginsFolderOrWhereItIsToldTo) {
  test::TempFolder host;
  fs::create_directory(host / "Plugins");
  WriteTextFile(host / "Plugins" / "MiniPart.ini", "[Heads]\n3626bp01=Y\n");
  WriteTextFile(host / "other.ini", "[Heads]\n3626bp02=Y\n");
  ConfigurationSources sources;
  sources.HostFolder = host.Path().string() + "/";
  Configuration configuration = ReadConfiguration(sources);
  EXPECT_EQ(configuration.MiniPartIni.ReadString("Heads", "3626BP01", ""), "Y");

  // A given MiniPartPath replaces the file in Plugins and is not merged with it, so 3626bp01 is no
  // longer found.
  sources.MiniPartPath = (host / "other.ini").string();
  configuration = ReadConfiguration(sources);
  EXPECT_EQ(configuration.MiniPartIni.ReadString("Heads", "3626bp01", ""), "");
  EXPECT_EQ(configuration.MiniPartIni.ReadString("Heads", "3626bp02", ""), "Y");
  EXPECT_EQ(configuration.MiniPartPath, (host / "other.ini").string());
}

// On a file system that tells upper from lower case, opening MiniPart.ini and KVED.ini by exactly
// these names would miss both files, so the lookup has to compare names without case.
TEST(ReadConfiguration, FindsTheFilesWhateverTheCaseOfTheirNames) {
  test::TempFolder host;
  fs::create_directory(host / "plugins");
  WriteTextFile(host / "plugins" / "minipart.ini", "[Heads]\n3626bp01=Y\n");
  WriteTextFile(host / "kved.ini", kAllThree);
  ConfigurationSources sources;
  sources.HostFolder = host.Path().string() + "/";
  const Configuration configuration = ReadConfiguration(sources);
  EXPECT_EQ(configuration.MiniPartIni.ReadString("Heads", "3626bp01", ""), "Y");
  EXPECT_EQ(configuration.L3LabDir, "C:\\L3Lab");
}

TEST(ReadConfiguration, WithoutFilesTheConfigurationIsEmpty) {
  test::TempFolder host;
  ConfigurationSources sources;
  sources.HostFolder = host.Path().string() + "/";
  const Configuration configuration = ReadConfiguration(sources);
  EXPECT_TRUE(configuration.MiniPartIni.SectionNames().empty());
  EXPECT_EQ(ReadBackgroundColor(configuration.MiniPartIni), 0);
}

struct BackgroundCase {
  const char* File;
  std::int32_t Expected;
};

TEST(ReadBackgroundColor, DecimalOrHexadecimalElseBlack) {
  // The values are read as 32 bits: 0XFFFFFFFF fills them all and comes out as -1, while
  // 99999999999 does not fit and gives 0, as do an empty value and a word.
  const BackgroundCase cases[] = {
      {"[Preview Background Color]\nColor=16711680\n", 16711680},
      {"[preview background color]\ncolor=255\n", 255},
      {"[Preview Background Color]\nColor=0x00FF00\n", 0x00FF00},
      {"[Preview Background Color]\nColor=0XFFFFFFFF\n", -1},
      {"[Preview Background Color]\nColor=-5\n", -5},
      {"[Preview Background Color]\nColor=blue\n", 0},
      {"[Preview Background Color]\nColor=\n", 0},
      {"[Preview Background Color]\nColor=99999999999\n", 0},
      {"[Heads]\n", 0},
  };
  for (const BackgroundCase& c : cases)
    EXPECT_EQ(ReadBackgroundColor(IniFile::FromText(c.File)), c.Expected) << c.File;
}

class SaveBackgroundColorTest : public testing::Test {
protected:
  // Writes the text as MiniPart.ini and reads it through ReadConfiguration, as a save needs. Tests
  // of a missing file or folder cannot use it, because it creates both.
  Configuration ReadFrom(const std::string& text) {
    fs::create_directory(host_ / "Plugins");
    WriteTextFile(path_, text);
    ConfigurationSources sources;
    sources.HostFolder = host_.Path().string() + "/";
    return ReadConfiguration(sources);
  }
  test::TempFolder host_;
  // Built from host_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  fs::path path_ = host_ / "Plugins" / "MiniPart.ini";
};

TEST_F(SaveBackgroundColorTest, KeepsCommentsAndReplacesTheFileWhole) {
  const std::string before =
      "; Written by hand: keep me\r\n\r\n[Heads]\r\n3626bp01 = Y   ; grin\r\n\r\n"
      "[Preview Background Color]\r\nColor=0\r\n";
  Configuration configuration = ReadFrom(before);
  // Given in hexadecimal but written in decimal: 0x336699 is 51 * 65536 + 102 * 256 + 153 =
  // 3368601.
  SaveBackgroundColor(configuration, 0x336699);
  EXPECT_EQ(test::ReadTextFile(path_),
            "; Written by hand: keep me\r\n\r\n[Heads]\r\n3626bp01 = Y   ; grin\r\n\r\n"
            "[Preview Background Color]\r\nColor=3368601\r\n");
  EXPECT_EQ(ReadBackgroundColor(configuration.MiniPartIni), 0x336699);
  // Nothing is left beside it.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(host_ / "Plugins"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"MiniPart.ini"});
}

TEST_F(SaveBackgroundColorTest, SavingTheSameColourChangesNothing) {
  const std::string before = "; comment\n[Preview Background Color]\nColor=255\n";
  Configuration configuration = ReadFrom(before);
  // Writing 255 over 255 has to give back the same bytes, with the comment and the LF line ends
  // included.
  SaveBackgroundColor(configuration, ReadBackgroundColor(configuration.MiniPartIni));
  EXPECT_EQ(test::ReadTextFile(path_), before);
}

TEST_F(SaveBackgroundColorTest, CreatesAMissingFile) {
  fs::create_directory(host_ / "Plugins");
  ConfigurationSources sources;
  sources.HostFolder = host_.Path().string() + "/";
  Configuration configuration = ReadConfiguration(sources);
  SaveBackgroundColor(configuration, 42);
  // With no text to take the line ends from, the new file gets CR LF.
  EXPECT_EQ(test::ReadTextFile(path_), "[Preview Background Color]\r\nColor=42\r\n");
}

TEST_F(SaveBackgroundColorTest, AFailingSaveSaysSoAndLeavesTheOldFile) {
  const std::string before = "; mine\n[Preview Background Color]\nColor=1\n";
  Configuration configuration = ReadFrom(before);
  // The user made the file read-only: the save honours that, whoever runs it.
  fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  try {
    SaveBackgroundColor(configuration, 2);
    FAIL() << "the save should have failed";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("MiniPart.ini"), std::string::npos) << e.what();
  }
  EXPECT_EQ(test::ReadTextFile(path_), before);
}

#ifndef _WIN32
TEST_F(SaveBackgroundColorTest, NeitherALinkNorAFolderBesideTheFileIsFollowedOrTouched) {
  // ln -s victim.txt MiniPart.ini.new, and a folder named like another temporary file.
  Configuration configuration = ReadFrom("[Preview Background Color]\nColor=1\n");
  const fs::path victim = path_.parent_path() / "victim.txt";
  test::WriteTextFile(victim, "victim\n");
  // The target is relative and so resolves inside Plugins. A save that opened MiniPart.ini.new for
  // writing would go through the link and overwrite victim.txt.
  fs::create_symlink("victim.txt", path_.string() + ".new");
  fs::create_directory(path_.string() + ".tmp");
  // The names ending in .new and .tmp are both taken now, and the save must still succeed without
  // using or clearing either.
  SaveBackgroundColor(configuration, 2);
  EXPECT_EQ(test::ReadTextFile(victim), "victim\n");
  EXPECT_FALSE(fs::is_symlink(path_));
  EXPECT_NE(test::ReadTextFile(path_).find("Color=2"), std::string::npos);
  EXPECT_EQ(fs::read_symlink(path_.string() + ".new"), "victim.txt");
  EXPECT_TRUE(fs::is_directory(path_.string() + ".tmp"));
}
#endif

TEST_F(SaveBackgroundColorTest, AMissingPluginsFolderIsReported) {
  ConfigurationSources sources;
  sources.HostFolder = host_.Path().string() + "/";
  Configuration configuration = ReadConfiguration(sources);
  // Unlike a missing file, a missing folder is not created: the save throws and the host folder
  // stays without Plugins.
  EXPECT_THROW(SaveBackgroundColor(configuration, 2), EInOutError);
  EXPECT_FALSE(fs::exists(host_ / "Plugins"));
}

}  // namespace
}  // namespace pawnsmith

namespace pawnsmith {
namespace {

// Where the user's own MiniPart.ini lies, for the variables a system sets.
struct UserPlaceCase {
  std::map<std::string, std::string> Variables;
  std::string Expected;
};

TEST(UserMiniPartPath, FollowsTheSystemsPlaceForAUsersSettings) {
#ifdef _WIN32
  // Only APPDATA counts on Windows; HOME alone gives an empty path.
  const std::vector<UserPlaceCase> cases = {
      {{{"APPDATA", "C:\\Users\\ann\\AppData\\Roaming"}}, "C:\\Users\\ann\\AppData\\Roaming\\Pawnsmith\\MiniPart.ini"},
      {{{"HOME", "C:\\Users\\ann"}}, ""},
  };
#else
  // XDG_CONFIG_HOME is used directly and comes before HOME, to which .config is added. APPDATA has
  // no effect here, and with neither of the other two the path is empty.
  const std::vector<UserPlaceCase> cases = {
      {{{"XDG_CONFIG_HOME", "/home/ann/cfg"}, {"HOME", "/home/ann"}}, "/home/ann/cfg/pawnsmith/MiniPart.ini"},
      {{{"HOME", "/home/ann"}}, "/home/ann/.config/pawnsmith/MiniPart.ini"},
      {{{"APPDATA", "/somewhere"}}, ""},
  };
#endif
  for (const UserPlaceCase& c : cases) {
    const auto environment = [&](const std::string& name) {
      const auto found = c.Variables.find(name);
      return found == c.Variables.end() ? std::string() : found->second;
    };
    EXPECT_EQ(UserMiniPartPathFrom(environment), c.Expected);
  }
}

}  // namespace
}  // namespace pawnsmith
