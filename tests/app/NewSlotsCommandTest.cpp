// The arm, hand and hip-accessory slots through pawnsmith figure: chosen with --part, saved as a
// template, drawn at random with locks, and each figure read back by --from in its own slots.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/CommandRunner.h"
#include "tests/support/MissingDependency.h"
#include "tests/support/SharedLDraw.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using test::RunFigure;

const std::string kCatalogue = PAWNSMITH_SHIPPED_MINIPART;

class NewSlotsCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("pawnsmith-slots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  static std::string Figure(std::vector<std::string> options) {
    options.insert(options.begin(), {"--config", kCatalogue});
    const auto result = RunFigure(options);
    EXPECT_EQ(result.code, 0) << result.err;
    return result.out;
  }

  // The figure --from finds in a file holding only text, and the options --list gives for it.
  std::pair<std::string, std::string> ReadBack(const std::string& text) {
    const std::string path = Write("figure.ldr", text);
    const std::string found = Figure({"--from", path, "--angle", "head=0"});
    const auto list = RunFigure({"--config", kCatalogue, "--from", path, "--list"});
    EXPECT_EQ(list.code, 0) << list.err;
    return {found, list.out};
  }

  fs::path folder_;
};

// The line of a figure that names a part, or "" for none.
std::string LineOf(const std::string& text, const std::string& part) {
  const std::size_t at = text.find("  " + part + "\r\n");
  if (at == std::string::npos) return "";
  return text.substr(text.rfind('\n', at) + 1, at - text.rfind('\n', at) - 1);
}

TEST_F(NewSlotsCommandTest, ChosenArmsHandsAndAHipAccessoryComeBackFromTheirLines) {
  struct Case {
    const char* Name;
    std::vector<std::string> Options;
    std::vector<std::string> Worn;  // part names the figure's lines hold
  };
  const std::vector<Case> cases{
      {"printed arms", {"--part", "left-arm=3819PX1.DAT", "--part", "right-arm=3818PX1.DAT"},
       {"3819PX1.DAT", "3818PX1.DAT", "983.DAT"}},
      {"a hook and a harpoon", {"--part", "left-hand=2531.DAT", "--part", "right-hand=65611.DAT"},
       {"981.DAT", "2531.DAT", "982.DAT", "65611.DAT"}},
      {"a skirt over the hips", {"--part", "hip-accessory=24087.DAT", "--color", "hip-accessory=5"},
       {"970.DAT", "24087.DAT"}},
      // The old arms on the side that keeps its standard parts; the hooked side takes the new set.
      {"old arms and one hook", {"--old-parts", "--part", "right-hand=2531.DAT", "--angle", "right-arm=30"},
       {"976.DAT", "977.DAT", "982.DAT", "2531.DAT"}},
      {"a hand item in a chosen hand", {"--part", "left-hand=2531.DAT", "--part", "left-tool=3841.DAT"},
       {"2531.DAT", "3841.DAT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string text = Figure(c.Options);
    for (const std::string& part : c.Worn) EXPECT_NE(LineOf(text, part), "") << part << " in\n" << text;
    const auto [found, list] = ReadBack(text);
    EXPECT_EQ(found, text);
    // The options --list gives make the same figure.
    const std::size_t start = list.find(": --");
    ASSERT_NE(start, std::string::npos) << list;
    std::vector<std::string> options;
    std::string word;
    for (char ch : list.substr(start + 2, list.find('\n', start) - start - 2) + " ") {
      if (ch != ' ') word += ch;
      else if (!word.empty()) options.push_back(std::exchange(word, ""));
    }
    EXPECT_EQ(Figure(options), text) << list;
  }
}

// A standard arm or hand under another of its names is the arm set's: the figure is the default.
TEST_F(NewSlotsCommandTest, AStandardArmOrHandUnderAnyNameIsTheDefaultFigure) {
  const std::string standard = Figure({});
  for (const char* part : {"left-arm=3819.DAT", "left-arm=976", "right-arm=982.dat", "right-hand=3820.DAT",
                           "left-hand=983", "left-arm="}) {
    SCOPED_TRACE(part);
    EXPECT_EQ(Figure({"--part", part}), standard);
  }
  // An empty hand is left off, the arm stays.
  const std::string handless = Figure({"--part", "left-hand="});
  EXPECT_NE(handless, standard);
  EXPECT_NE(LineOf(handless, "981.DAT"), "");
}

TEST_F(NewSlotsCommandTest, ATemplateKeepsTheNewSlots) {
  const std::string templates = (folder_ / "Templates.ini").string();
  const std::vector<std::string> chosen{"--part", "right-arm=3818PX1.DAT", "--part", "left-hand=2531.DAT",
                                        "--part", "hip-accessory=27145.DAT"};
  std::vector<std::string> save = chosen;
  save.insert(save.end(), {"--templates", templates, "--save-template", "Belted"});
  const std::string text = Figure(save);
  std::ifstream in(templates, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* key : {"Right Arm=3818PX1.DAT", "Left Hand=2531.DAT", "Hip Accessory=27145.DAT"})
    EXPECT_NE(file.find(key), std::string::npos) << key << " in\n" << file;
  // The standard ones are not written.
  for (const char* key : {"Left Arm=", "Right Hand="}) EXPECT_EQ(file.find(key), std::string::npos) << key;
  EXPECT_EQ(Figure({"--templates", templates, "--template", "Belted"}), text);
  EXPECT_EQ(ReadBack(text).first, text);
}

TEST_F(NewSlotsCommandTest, RandomFiguresDrawTheNewSlotsAndKeepTheLockedOnes) {
  const fs::path library = test::SharedLDrawLibrary();
  if (library.empty()) PAWNSMITH_SKIP_WITHOUT("the LDraw library", test::kSharedLDrawAbsent);
  const std::string ldraw = library.string();
  bool chosenArm = false, hipAccessory = false;
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    SCOPED_TRACE(seed);
    const std::string drawn = Figure({"--random", seed, "--ldraw", ldraw});
    chosenArm |= LineOf(drawn, "981.DAT").empty() && LineOf(drawn, "976.DAT").empty();
    hipAccessory |= std::count(drawn.begin(), drawn.end(), '\n') > 15;
    EXPECT_EQ(ReadBack(drawn).first, drawn);
    // Locked, the arms, hands and hip accessory keep the start's: the standard ones and none.
    const std::string locked = Figure({"--random", seed, "--ldraw", ldraw, "--lock", "left-arm", "--lock",
                                       "left-hand", "--lock", "right-arm", "--lock", "right-hand", "--lock",
                                       "hip-accessory"});
    const std::string oldArm = LineOf(locked, "976.DAT");
    EXPECT_TRUE(!LineOf(locked, "981.DAT").empty() || !oldArm.empty()) << locked;
    EXPECT_EQ(ReadBack(locked).first, locked);
  }
  EXPECT_TRUE(chosenArm) << "no seed drew an arm of the list";
  EXPECT_TRUE(hipAccessory) << "no seed drew a hip accessory";
}

// A catalogue without the new sections (one written before them) gives each seed the figure the
// program gave before those slots came: RandomBeforeNewSlots.ldr holds what it printed for seeds
// 1 to 6 with this fixture as it was then, in solid colours with both sides of a pair alike (the
// arms and hands, which had only a colour, now draw it before their part).
TEST_F(NewSlotsCommandTest, ACatalogueWithoutTheNewSectionsDrawsTheFiguresItDrewBefore) {
  const fs::path library = test::SharedLDrawLibrary();
  if (library.empty()) PAWNSMITH_SKIP_WITHOUT("the LDraw library", test::kSharedLDrawAbsent);
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string fixtures = PAWNSMITH_APP_FIXTURES;
  std::string old = read(fixtures + "/CatalogueMiniPart.ini");
  for (const char* section : {"[Left Arms]", "[Hands]", "[Hip Accessories]"}) {
    const std::size_t at = old.find(section);
    ASSERT_NE(at, std::string::npos) << section;
    old.erase(at, old.find('[', at + 1) - at);
  }
  const std::size_t hipColour = old.find("Hip Acc=1");
  ASSERT_NE(hipColour, std::string::npos);
  old.erase(hipColour, old.find('\n', hipColour) + 1 - hipColour);
  const std::string oldCatalogue = Write("Old.ini", old);
  std::string drawn;
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    const auto result = RunFigure({"--config", oldCatalogue, "--random", seed, "--ldraw", library.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    drawn += result.out;
  }
  EXPECT_EQ(drawn, read(fixtures + "/RandomBeforeNewSlots.ldr"));
}

}  // namespace
}  // namespace pawnsmith
