// Where a renumbered part leads: the "~Moved to" title of a stub, read alone and followed
// through the real library and through a small library of stubs that lead to stubs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ldraw/MovedParts.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

TEST(MovedParts, TheTitleOfAStubNamesTheNewNumber) {
  const struct {
    const char* Text;
    std::optional<std::string> Number;
  } cases[] = {
      {"0 ~Moved to 3815\r\n0 Name: 970.dat\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 3815.dat\r\n", "3815"},
      {"0 ~Moved to 3626bp01.dat\n", "3626bp01"},    // with the extension
      {"  0   ~moved TO  73200  \r\n", "73200"},       // blanks and case of the library's older files
      {"0 ~Moved to \r\n", std::nullopt},              // no number
      {"0 ~Minifig Hips (Obsolete)\r\n", std::nullopt},
      {"0 Minifig Head\r\n0 ~Moved to 3626\r\n", std::nullopt},  // only the title line counts
      {"1 16 0 0 0 1 0 0 0 1 0 0 0 1 ~Moved to 3815\r\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MovedToNumber(c.Text), c.Number) << c.Text;
}

TEST(MovedParts, ChainsAreFollowedAndACycleStops) {
  test::TempFolder library;
  std::filesystem::create_directories(library / "parts");
  test::WriteTextFile(library / "parts" / "a.dat", "0 ~Moved to b\r\n");
  test::WriteTextFile(library / "parts" / "b.dat", "0 ~Moved to c\r\n");
  test::WriteTextFile(library / "parts" / "c.dat", "0 Minifig Part\r\n");
  test::WriteTextFile(library / "parts" / "x.dat", "0 ~Moved to y\r\n");
  test::WriteTextFile(library / "parts" / "y.dat", "0 ~Moved to x\r\n");
  const std::string folder = library.Path().string();
  EXPECT_EQ(FollowMovedParts(folder, "a.dat"), "c");
  EXPECT_EQ(FollowMovedParts(folder, "C.DAT"), "C");
  EXPECT_EQ(FollowMovedParts(folder, "missing.dat"), "missing");
  const std::string stop = FollowMovedParts(folder, "x");
  EXPECT_TRUE(stop == "x" || stop == "y") << stop;
}

TEST(MovedParts, TheBuiltInHipsAndLegsOfTheLibraryLeadToTheirNewNumbers) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const std::string folder = test::SharedLDrawLibrary().string();
  EXPECT_EQ(FollowMovedParts(folder, "970.dat"), "3815");
  EXPECT_EQ(FollowMovedParts(folder, "971.dat"), "3816");
  EXPECT_EQ(FollowMovedParts(folder, "972.dat"), "3817");
  EXPECT_EQ(FollowMovedParts(folder, "3626bp01.dat"), "3626bp01");
}

}  // namespace
}  // namespace pawnsmith
