// pawnsmith catalogue --generate: the shipped MiniPart.ini is byte for byte what it writes for
// the library beside the checkout; the same library gives the same bytes; --output replaces
// the file whole, and a failure leaves it as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/CommandRunner.h"
#include "tests/catalogue/FixtureLibrary.h"

namespace pawnsmith {
namespace {

test::CommandResult RunCatalogue(const std::vector<std::string>& arguments) {
  return test::RunCommand(app::RunCatalogueCommand, arguments);
}

const std::vector<test::FixturePart> SmallLibrary = {
    {"973", "Minifig Torso", ""},
    {"3626BP01", "Minifig Head with Standard Grin Pattern", ""},
    {"70001", "Minifig Tool Upright",
     "0 !CATEGORY Minifig Accessory\n1 16 0 0 0 4 0 0 0 20 0 0 0 4 4-4cyli.dat\n"
     "4 16 -2 -30 0 2 -30 0 2 -10 0 -2 -10 0"}};

TEST(GenerateCommand, TheShippedMiniPartIsWhatItWritesForTheLibrary) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const auto result = RunCatalogue({"--generate", "--ldraw", test::SharedLDrawLibrary().string()});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // Compared whole rather than with EXPECT_EQ, whose message would print both files.
  const std::string shipped = test::ReadTextFile(PAWNSMITH_SHIPPED_MINIPART);
  EXPECT_TRUE(result.out == shipped)
      << "plugin/MiniPart.ini differs from what \"pawnsmith catalogue --generate --ldraw "
         "../shared/ldraw\" writes (" << result.out.size() << " bytes against " << shipped.size()
      << "); write it anew with --output plugin/MiniPart.ini";
}

TEST(GenerateCommand, TheSameLibraryGivesTheSameBytesOnOutputAndToAFile) {
  const test::FixtureLibrary fixture(SmallLibrary);
  const auto first = RunCatalogue({"--generate", "--ldraw", fixture.Folder()});
  ASSERT_EQ(first.code, 0) << first.err;
  const std::string file = (fixture.Path() / "MiniPart.ini").string();
  test::WriteTextFile(file, "[Old]\r\n");
  const auto second = RunCatalogue({"--generate", "--ldraw", fixture.Folder(), "--output", file});
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(test::ReadTextFile(file), first.out);
  // Nothing of the place it was made: no folder names, no dates.
  EXPECT_EQ(first.out.find(fixture.Folder()), std::string::npos);
  EXPECT_NE(first.out.find("\r\n70001=t,0,-8,0\r\n"), std::string::npos) << first.out;
}

TEST(GenerateCommand, ALibraryWithoutPartsListFailsAndLeavesTheOutputAlone) {
  test::TempFolder empty;
  const std::string file = (empty / "MiniPart.ini").string();
  test::WriteTextFile(file, "[Kept]\r\n");
  const auto result = RunCatalogue({"--generate", "--ldraw", empty.Path().string(), "--output", file});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("parts.lst"), std::string::npos) << result.err;
  EXPECT_EQ(test::ReadTextFile(file), "[Kept]\r\n");
}

TEST(GenerateCommand, OptionsThatDoNotBelongToItAreRefused) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Said;
  };
  const std::vector<Case> cases = {
      {{"--output", "x.ini"}, "--output needs --generate"},
      {{"--generate", "--json"}, "--generate takes neither --json nor --config"},
      {{"--generate", "--config", "MiniPart.ini"}, "--generate takes neither --json nor --config"},
      {{"--generate", "--output"}, "--output needs a value"},
  };
  for (const Case& c : cases) {
    const auto result = RunCatalogue(c.Arguments);
    EXPECT_EQ(result.code, 2) << c.Said;
    EXPECT_NE(result.err.find(c.Said), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace pawnsmith
