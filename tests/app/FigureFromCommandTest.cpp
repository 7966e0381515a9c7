// pawnsmith figure --from and --random: a figure of a file printed as the file holds it or
// changed, the list of what a file holds, the errors for files without figures, and random
// figures that repeat for a seed.
#include <filesystem>
#include <fstream>
#include <sstream>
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

class FigureFromTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("pawnsmith-from-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  static std::string Figure(const std::vector<std::string>& options) {
    const auto result = RunFigure(options);
    EXPECT_EQ(result.code, 0) << result.err;
    return result.out;
  }

  // CR LF line ends as LF, as an editor on Linux may have saved them.
  static std::string WithLineFeeds(std::string text) {
    std::string out;
    for (char c : text)
      if (c != '\r') out += c;
    return out;
  }

  fs::path folder_;
};

TEST_F(FigureFromTest, PrintsTheFigureAsTheFileHoldsItAndChangesItOnRequest) {
  const std::string first = Figure({"--config", kCatalogue, "--part", "hat=3624", "--part",
                                    "right-tool=3959", "--angle", "head=15", "--angle",
                                    "right-arm=45"});
  const std::string second = Figure({"--old-parts", "--angle", "hips=12.5", "--color", "torso=4"});
  const std::string before = "0 castle\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\n";
  const std::string between = "0 between\n", after = "0 end";
  const std::string document = before + WithLineFeeds(first) + between + WithLineFeeds(second) + after;
  const std::string path = Write("doc.ldr", document);

  // The last figure by default, the first by number, each byte for byte with its LF ends.
  EXPECT_EQ(Figure({"--from", path}), WithLineFeeds(second));
  EXPECT_EQ(Figure({"--config", kCatalogue, "--from", path, "--figure", "1"}), WithLineFeeds(first));
  // A change composes the figure again, with the figure text's own CR LF.
  EXPECT_EQ(Figure({"--from", path, "--angle", "hips=12.5"}), second);
  EXPECT_EQ(Figure({"--from", path, "--color", "torso=4"}), second);
  EXPECT_EQ(Figure({"--from", path, "--color", "hips=2"}),
            Figure({"--old-parts", "--angle", "hips=12.5", "--color", "torso=4", "--color", "hips=2"}));

  // The list names both figures, and each line's options make that figure again.
  const auto list = RunFigure({"--config", kCatalogue, "--from", path, "--list"});
  EXPECT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("figure 1: lines 3-"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("figure 2: lines "), std::string::npos) << list.out;
  std::size_t at = 0;
  for (const std::string& expected : {first, second}) {
    const std::size_t start = list.out.find(": --", list.out.find("figure ", at)) + 2;
    const std::size_t end = list.out.find('\n', start);
    at = end;
    std::vector<std::string> options{"--config", kCatalogue};
    std::string word;
    for (char c : list.out.substr(start, end - start) + " ") {
      if (c != ' ') word += c;
      else if (!word.empty()) options.push_back(std::exchange(word, ""));
    }
    EXPECT_EQ(Figure(options), expected);
  }
}

// The figures the dialog's test reads with the shipped catalogue
// (tests/dialog/ShippedCatalogueFiguresTest.cpp), each between bricks at the origin: the list
// names each part in the slot it was given, and never a brick.
TEST_F(FigureFromTest, TheListNamesEachPartInItsOwnSlotBetweenBricks) {
  const std::string brick = "1 4 0 0 0 1 0 0 0 1 0 0 0 1  3001.DAT\r\n";
  struct Case {
    std::vector<std::string> Options;
    std::vector<std::string> Parts;  // as the list names them, in slot order
  };
  const std::vector<Case> cases{
      {{}, {}},
      {{"--part", "hat=2446", "--part", "hat-accessory=2447", "--part", "neckwear=3838", "--part",
        "torso=973P01", "--part", "right-tool=3899", "--part", "hips=3815B", "--angle", "head=12.5",
        "--angle", "right-arm=30.125", "--angle", "right-tool=90"},
       {"hat-accessory=2447.DAT", "hat=2446.DAT", "neckwear=3838.DAT", "torso=973P01.DAT",
        "right-tool=3899.DAT", "hips=3815B.DAT"}},
      {{"--part", "hat=29580P01", "--part", "head=3626CPS6", "--part", "neckwear=4524", "--part",
        "torso=973PRV", "--part", "left-tool=59231P40", "--part", "right-tool=53454", "--part",
        "hips=3815BPC44", "--part", "left-leg=87775PK4", "--part", "right-leg=3816BPX2", "--part",
        "right-footwear=6120"},
       {"hat=29580P01.DAT", "head=3626CPS6.DAT", "neckwear=4524.DAT", "torso=973PRV.DAT",
        "left-tool=59231P40.DAT", "right-tool=53454.DAT", "hips=3815BPC44.DAT",
        "left-leg=87775PK4.DAT", "right-leg=3816BPX2.DAT", "right-footwear=6120.DAT"}},
      {{"--part", "right-tool=3959", "--instruction", "right-tool=x,30,t,1,2,3", "--angle",
        "right-tool=90"},
       {"right-tool=3959.DAT"}},
  };
  std::string document = brick;
  for (const Case& c : cases) {
    std::vector<std::string> options{"--config", kCatalogue};
    options.insert(options.end(), c.Options.begin(), c.Options.end());
    document += Figure(options) + brick;
  }
  const auto list = RunFigure({"--config", kCatalogue, "--from", Write("bricks.ldr", document), "--list"});
  EXPECT_EQ(list.code, 0) << list.err;
  std::vector<std::string> rows;
  for (std::size_t at = 0, end; at < list.out.size(); at = end + 1) {
    end = list.out.find('\n', at);
    if (end == std::string::npos) end = list.out.size();
    rows.push_back(list.out.substr(at, end - at));
  }
  ASSERT_EQ(rows.size(), cases.size()) << list.out;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(rows[k]);
    std::vector<std::string> named;
    std::istringstream words(rows[k]);
    for (std::string word, before; words >> word; before = word)
      if (before == "--part") named.push_back(word);
    EXPECT_EQ(named, cases[k].Parts);
  }
}

TEST_F(FigureFromTest, FilesWithoutTheFigureAskedForAreErrorsNamingWhatTheyHold) {
  const std::string figure = Figure({});
  // The hand's matrix changed: it looks like a figure but does not come back.
  std::string spoiled = figure;
  spoiled.replace(spoiled.find("0.707 0.707  983"), 5, "0.717");
  struct Case {
    std::string Name, Bytes;
    std::vector<std::string> Extra;
    std::string Expected;
  };
  const std::vector<Case> cases{
      {"no figure", "0 just a brick\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n", {}, "holds 0 figures"},
      {"fewer than asked", figure, {"--figure", "2"}, "so there is no figure 2"},
      {"only looks like one", spoiled, {}, "look like a figure but line 4 (left-hand)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> options{"--from", Write("case.ldr", c.Bytes)};
    options.insert(options.end(), c.Extra.begin(), c.Extra.end());
    const auto result = RunFigure(options);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.Expected), std::string::npos) << result.err;
  }
  const auto list = RunFigure({"--from", Write("spoiled.ldr", spoiled), "--list"});
  EXPECT_EQ(list.code, 1);
  EXPECT_NE(list.out.find("not a figure: lines 1-9: line 4 (left-hand)"), std::string::npos) << list.out;
  EXPECT_EQ(RunFigure({"--from", (folder_ / "absent.ldr").string()}).code, 1);
  // What is no regular file is named as what it is.
  const auto folder = RunFigure({"--from", folder_.string()});
  EXPECT_EQ(folder.code, 1);
  EXPECT_NE(folder.err.find("': it is a folder, not a file"), std::string::npos) << folder.err;
#ifndef _WIN32
  const auto device = RunFigure({"--from", "/dev/null"});
  EXPECT_EQ(device.code, 1);
  EXPECT_EQ(device.err, "pawnsmith figure: Cannot read the file '/dev/null': it is a device, not a regular file\n");
#endif
}

TEST_F(FigureFromTest, RandomFiguresRepeatForASeedAndKeepLockedSlots) {
  const fs::path library = test::SharedLDrawLibrary();
  if (library.empty()) PAWNSMITH_SKIP_WITHOUT("the LDraw library", test::kSharedLDrawAbsent);
  const std::vector<std::string> common{"--config", kCatalogue, "--ldraw", library.string()};
  const auto random = [&](std::vector<std::string> options) {
    options.insert(options.end(), common.begin(), common.end());
    return Figure(options);
  };
  const std::string seven = random({"--random", "7"});
  EXPECT_EQ(random({"--random", "7"}), seven);
  EXPECT_NE(random({"--random", "8"}), seven);
  // A locked torso keeps the default's; options still apply after the draw.
  const std::string locked = random({"--random", "7", "--lock", "torso", "--color", "torso=4"});
  EXPECT_NE(locked.find(" 973.DAT\r\n"), std::string::npos) << locked;
  // A library that is not there is named as it was written.
  const std::string nowhere = (folder_ / "nonexistent").string();
  const auto missing = RunFigure({"--random", "7", "--config", kCatalogue, "--ldraw", nowhere});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "pawnsmith figure: The LDraw library folder '" + nowhere + "' does not exist\n");
  // Every random figure is one that --from finds again.
  const std::string path = Write("random.ldr", seven);
  EXPECT_EQ(RunFigure({"--config", kCatalogue, "--from", path, "--angle", "head=0"}).out, seven);
}

TEST_F(FigureFromTest, OptionsThatDoNotGoTogetherAreRefused) {
  for (const auto& options : {std::vector<std::string>{"--list"},
                              std::vector<std::string>{"--figure", "1"},
                              std::vector<std::string>{"--from", "a.ldr", "--figure", "0"},
                              std::vector<std::string>{"--from", "a.ldr", "--random", "1"},
                              std::vector<std::string>{"--lock", "hat"},
                              std::vector<std::string>{"--any-color"},
                              std::vector<std::string>{"--from", "a.ldr", "--list", "--angle", "hat=1"}}) {
    EXPECT_EQ(RunFigure(options).code, 2) << options.front();
  }
  // Without a catalogue (none beside the test program) there are no lists to draw from.
  const auto random = RunFigure({"--random", "1"});
  EXPECT_EQ(random.code, 1);
  EXPECT_EQ(random.err, "pawnsmith figure: --random draws from a catalogue's lists: name one with --config FILE\n");
  EXPECT_NE(random.noCatalogue, "");
}

}  // namespace
}  // namespace pawnsmith
