// pawnsmith figure --from and --random: a figure of a file printed as the file holds it or
// changed, the list of what a file holds, the errors for files without figures, and random
// figures that repeat for a seed.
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
  // Every random figure is one that --from finds again.
  const std::string path = Write("random.ldr", seven);
  EXPECT_EQ(RunFigure({"--config", kCatalogue, "--from", path, "--angle", "head=0"}).out, seven);
}

TEST_F(FigureFromTest, OptionsThatDoNotGoTogetherAreRefused) {
  for (const auto& options : {std::vector<std::string>{"--list"},
                              std::vector<std::string>{"--figure", "1"},
                              std::vector<std::string>{"--from", "a.ldr", "--figure", "0"},
                              std::vector<std::string>{"--from", "a.ldr", "--random", "1"},
                              std::vector<std::string>{"--random", "1"},
                              std::vector<std::string>{"--lock", "hat"},
                              std::vector<std::string>{"--from", "a.ldr", "--list", "--angle", "hat=1"}}) {
    EXPECT_EQ(RunFigure(options).code, 2) << options.front();
  }
}

}  // namespace
}  // namespace pawnsmith
