// The generator's reading of library files: names matched without regard to case in their
// folder's listing, one read per file however it is spelt, and a file's lines parsed once.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/generate/LibraryFiles.h"
#include "catalogue/generate/PartLines.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

// Each test gets its own small library, whose names on disk mix upper and lower case, so that on a
// case-sensitive file system a lookup in another case must go through the folder's listing.
class LibraryFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "PARTS" / "s");
    std::filesystem::create_directories(folder_.Path() / "p" / "48");
    test::WriteTextFile(folder_.Path() / "PARTS" / "Mixed.DAT", "0 Mixed\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\sub.dat\n");
    test::WriteTextFile(folder_.Path() / "PARTS" / "s" / "sub.dat", "0 Sub\n3 16 0 0 0 1 0 0 0 1 0\n");
    // The "x" stands where a coordinate belongs, which makes this the unreadable line of the
    // parsing test.
    test::WriteTextFile(folder_.Path() / "p" / "48" / "Prim.dat", "0 Prim\n2 24 0 0 0 1 x 0\n");
  }
  test::TempFolder folder_;
};

TEST_F(LibraryFilesTest, EverySpellingOfANameReadsTheOneFile) {
  catalogue::LibraryFiles library(folder_.Path().string() + "/");
  const std::string* first = library.Read("parts\\mixed.dat");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->substr(0, 7), "0 Mixed");
  // Comparing pointers, not text, shows that case, slash direction and a doubled backslash all
  // lead to one kept copy.
  for (const char* spelling : {"PARTS\\MIXED.DAT", "parts/Mixed.dat", "Parts\\\\mixed.DAT"})
    EXPECT_EQ(library.Read(spelling), first) << spelling;
  // Starts true so that the false below must have been written by the call.
  bool primitive = true;
  EXPECT_NE(library.Reference("S\\SUB.DAT", primitive), nullptr);
  EXPECT_FALSE(primitive);
  EXPECT_NE(library.Reference("48\\prim.dat", primitive), nullptr);
  EXPECT_TRUE(primitive);
}

TEST_F(LibraryFilesTest, AMissingNameOrFolderIsNoFile) {
  catalogue::LibraryFiles library(folder_.Path().string());
  // In turn: no such file, no such folder, a folder in place of a file, and a path running on
  // through a file.
  for (const char* missing : {"parts\\absent.dat", "models\\mixed.dat", "parts\\s", "parts\\s\\sub.dat\\x"})
    EXPECT_EQ(library.Read(missing), nullptr) << missing;
  catalogue::LibraryFiles nowhere((folder_.Path() / "nowhere").string());
  EXPECT_EQ(nowhere.Read("parts\\mixed.dat"), nullptr);
}

TEST_F(LibraryFilesTest, ALinesParseIsKeptAndAnUnreadableLineLeftOut) {
  catalogue::LibraryFiles library(folder_.Path().string());
  const std::string* text = library.Read("p\\48\\prim.dat");
  ASSERT_NE(text, nullptr);
  const catalogue::ParsedLines& lines = library.Parsed(*text);
  // The same address means the second call handed back the kept parse.
  EXPECT_EQ(&library.Parsed(*text), &lines);
  EXPECT_TRUE(lines.Lines.empty());  // its one line holds "x" for a number
  const catalogue::ParsedLines& mixed = library.Parsed(*library.Read("parts\\mixed.dat"));
  // Only the reference counts as a line here; the "0" title adds none.
  ASSERT_EQ(mixed.Lines.size(), 1u);
  EXPECT_EQ(mixed.Lines[0].BaseName, "sub.dat");
  EXPECT_EQ(mixed.Lines[0].Name, "s\\sub.dat");
}

}  // namespace
}  // namespace pawnsmith
