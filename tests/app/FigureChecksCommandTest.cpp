// pawnsmith figure against the real library: a --part file the library lacks and a --color
// number nothing defines are errors that name them, unless --allow-missing; what a document,
// a template or a random figure holds is taken as it is; random figures take solid colours by
// the library's own LDConfig.ldr; the shipped Templates.ini named with --templates.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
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
using Arguments = std::vector<std::string>;
using test::RunFigure;

const std::string kCatalogue = PAWNSMITH_SHIPPED_MINIPART;
const std::string kShippedTemplates = PAWNSMITH_SHIPPED_TEMPLATES;

// Binary mode keeps CR LF as it stands, so results can be compared byte for byte. A file that
// cannot be opened gives an empty string and no error, so a caller that needs content has to check
// for it.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives each test a temporary folder of its own, named after the seed and the test, and runs the
// command against the shared LDraw library.
class FigureChecksTest : public testing::Test {
protected:
  void SetUp() override {
    library_ = test::SharedLDrawLibrary();
    if (library_.empty()) PAWNSMITH_SKIP_WITHOUT("the LDraw library", test::kSharedLDrawAbsent);
    folder_ = fs::temp_directory_path() /
              ("pawnsmith-checks-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp skipped or failed. folder_ is then still empty,
    // and there is nothing to remove.
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // The arguments are taken by value, so adding --ldraw leaves the caller's case as it was.
  test::CommandResult Run(Arguments arguments) const {
    arguments.insert(arguments.end(), {"--ldraw", library_.string()});
    return RunFigure(arguments);
  }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const fs::path path = folder_ / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the command gets the path. Writing the same name again replaces the file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path library_;
  fs::path folder_;
};

struct CheckCase {
  const char* Name;
  Arguments Options;
  int Code;
  std::string Says;  // on standard error; the whole of it when the code is 0
};

TEST_F(FigureChecksTest, NamedPartsAndColoursMustBeThereUnlessAllowedMissing) {
  // A catalogue of one colour the library's LDConfig.ldr does not define.
  const std::string own = Write("own.ini", "[Colors]\r\n9000=Own Teal\r\n");
  // The message gives the file name as the command looks it up, in capitals with .DAT added, and
  // in brackets the option as it was typed.
  const std::string noPart = "has no part file 3624X.DAT (--part hat=3624x); check it, or give --allow-missing";
  // The rows pair up: 9000 passes with own.ini and fails without it, so the catalogue alone makes
  // the difference. 0x2FF8800 needs no definition, being 0x2 followed by the red, green and blue
  // bytes FF, 88 and 00. With two faults the message ends in "check them" instead of "check it".
  const std::vector<CheckCase> cases = {
      {"a part the library holds", {"--part", "hat=3624"}, 0, ""},
      {"a primitive of the p folder", {"--part", "hat=stud.dat"}, 0, ""},
      {"a part the library lacks", {"--part", "hat=3624x"}, 1, noPart},
      {"in the library's own spelling", {"--part", "hat=3624x"}, 1, "the LDraw library " + library_.string() + " "},
      {"two parts the library lacks, both named",
       {"--part", "hat=3624x", "--part", "right-tool=nothing.dat"},
       1,
       "3624X.DAT (--part hat=3624x) and NOTHING.DAT (--part right-tool=nothing.dat); check them"},
      {"a colour of LDConfig.ldr", {"--color", "torso=326"}, 0, ""},
      {"a direct colour", {"--color", "torso=0x2FF8800"}, 0, ""},
      {"a colour nothing defines",
       {"--color", "torso=9999"},
       1,
       "defines the colour 9999 (--color torso=9999), and it is no direct colour (0x2RRGGBB); check it"},
      {"a colour of the catalogue's", {"--config", own, "--color", "torso=9000"}, 0, ""},
      {"a colour of no catalogue", {"--color", "torso=9000"}, 1, "the colour 9000"},
      {"a part and a colour, both said",
       {"--config", kCatalogue, "--part", "hat=3624x", "--color", "torso=9999"},
       1,
       "(--part hat=3624x), and neither the library's LDConfig.ldr nor the catalogue " + kCatalogue +
           " defines the colour 9999 (--color torso=9999), and it is no direct colour (0x2RRGGBB); check them, or "
           "give --allow-missing to take them as they are\n"},
      {"allowed missing", {"--part", "hat=3624x", "--color", "torso=9999", "--allow-missing"}, 0, ""},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto result = Run(c.Options);
    EXPECT_EQ(result.code, c.Code) << result.err;
    // Success has to be silent, so the whole text is compared; a failure only has to contain its
    // fragment, and must print no figure.
    if (c.Code == 0) EXPECT_EQ(result.err, c.Says);
    else {
      EXPECT_NE(result.err.find(c.Says), std::string::npos) << result.err;
      EXPECT_EQ(result.out, "");
    }
  }
  // What --allow-missing lets through is printed as it was given.
  const auto allowed = Run({"--part", "hat=3624x", "--color", "torso=9999", "--allow-missing"});
  // The leading space and the line end pin the whole file name, so a longer name that ends in
  // 3624X.DAT would not match.
  EXPECT_NE(allowed.out.find(" 3624X.DAT\r\n"), std::string::npos) << allowed.out;
  EXPECT_NE(allowed.out.find("1 9999 "), std::string::npos) << allowed.out;
}

TEST_F(FigureChecksTest, WhatADocumentHoldsIsTakenAsItIs) {
  // --allow-missing is needed only to make the document. The run that reads it back goes without,
  // so the unknown part and colour can pass only because the file holds them.
  const std::string figure = Run({"--part", "hat=3624x", "--color", "torso=9999", "--allow-missing"}).out;
  const std::string document = Write("typo.ldr", figure);
  const auto read = Run({"--from", document});
  EXPECT_EQ(read.code, 0) << read.err;
  EXPECT_EQ(read.out, figure);
  EXPECT_EQ(read.err, "");
  // An option that changes it is still checked.
  EXPECT_EQ(Run({"--from", document, "--part", "head=3626x"}).code, 1);
}

// The colour numbers LDConfig.ldr draws as solid plastic, read from its lines here as a person
// would: no ALPHA, LUMINANCE, finish word or MATERIAL on the line.
std::map<std::int32_t, bool> SolidByLDConfig(const fs::path& library) {
  std::map<std::int32_t, bool> solid;
  std::istringstream lines(ReadBytes(library / "LDConfig.ldr"));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("!COLOUR") == std::string::npos) continue;
    std::istringstream words(line);
    // A line without a CODE number keeps -1 and is left out of the map below.
    std::int32_t code = -1;
    bool plain = true;
    for (std::string word; words >> word;) {
      // Takes the number along with its keyword, so the loop goes on with the word after it.
      if (word == "CODE") words >> code;
      // Marks are compared as whole words: METAL does not match MATTE_METALLIC, so both have to be
      // listed.
      for (const char* mark : {"ALPHA", "LUMINANCE", "CHROME", "PEARLESCENT", "METAL", "RUBBER", "MATTE_METALLIC",
                               "MATERIAL"})
        if (word == mark) plain = false;
    }
    if (code >= 0) solid[code] = plain;
  }
  return solid;
}

// The colour of each line of a figure's text, by the slot order of the lines.
std::vector<std::int32_t> LineColours(const std::string& text) {
  std::vector<std::int32_t> colours;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int type = 0;
    std::int32_t colour = 0;
    // Only lines of type 1, which place a part, count: "1 14 0 -68 ..." gives 14. A line that does
    // not begin with two numbers fails the extraction and is passed over.
    if (words >> type >> colour && type == 1) colours.push_back(colour);
  }
  return colours;
}

TEST_F(FigureChecksTest, RandomFiguresTakeSolidColoursUnlessAnyColourIsAsked) {
  const std::map<std::int32_t, bool> solid = SolidByLDConfig(library_);
  // Guards the checks below. If LDConfig.ldr could not be read the map would be empty, each colour
  // would count as unknown, and the solid check would pass without testing anything.
  ASSERT_GT(solid.size(), 100u);
  // Gathered over all the seeds, since a single figure may draw nothing but solid colours even
  // with --any-color.
  bool anyTookOther = false;
  for (std::uint64_t seed = 0; seed < 12; ++seed) {
    SCOPED_TRACE(seed);
    const Arguments common{"--config", kCatalogue, "--random", std::to_string(seed)};
    const auto figure = Run(common);
    ASSERT_EQ(figure.code, 0) << figure.err;
    for (const std::int32_t colour : LineColours(figure.out)) {
      const auto found = solid.find(colour);
      // A number LDConfig.ldr does not define cannot be judged by it and is let through; only one
      // known to be other than solid fails.
      EXPECT_TRUE(found == solid.end() || found->second) << "colour " << colour << " in\n" << figure.out;
    }
    Arguments any = common;
    any.push_back("--any-color");
    const auto anyFigure = Run(any);
    ASSERT_EQ(anyFigure.code, 0) << anyFigure.err;
    for (const std::int32_t colour : LineColours(anyFigure.out)) {
      const auto found = solid.find(colour);
      anyTookOther = anyTookOther || (found != solid.end() && !found->second);
    }
  }
  EXPECT_TRUE(anyTookOther) << "--any-color never took a transparent, chrome or other colour";
}

TEST_F(FigureChecksTest, TheShippedTemplatesNamedWithTemplatesAreReadAndNeverWritten) {
  // The copy has the same bytes in another folder, so the refusal to write cannot rest on the
  // shipped path alone.
  const std::string copy = Write("Templates.ini", ReadBytes(kShippedTemplates));
  for (const std::string& path : {kShippedTemplates, copy}) {
    SCOPED_TRACE(path);
    const auto knight = Run({"--template", "Knight", "--templates", path});
    EXPECT_EQ(knight.code, 0) << knight.err;
    EXPECT_EQ(knight.err, "");
    // An empty templates file gives the same Knight, so naming the shipped file neither changes
    // the template nor is needed to find it.
    EXPECT_EQ(knight.out, Run({"--template", "Knight", "--templates", Write("none.ini", "")}).out);
    const auto save = Run({"--save-template", "Mine", "--templates", path});
    EXPECT_EQ(save.code, 1);
    EXPECT_EQ(save.out, "");
    EXPECT_NE(save.err.find(path + " holds the shipped templates, which are never written: give --templates a "
                                   "file of your own, or leave it out to save into "),
              std::string::npos)
        << save.err;
    // The copy was made before the first save, so comparing it with the shipped file in the second
    // pass would show a change to either.
    EXPECT_EQ(ReadBytes(path), ReadBytes(kShippedTemplates));
  }
}

}  // namespace
}  // namespace pawnsmith
