/*
 * Tests on real files that a rename can overwrite its target, that new contents replace old ones
 * whole, and that the program's own folder is found. The file tests each work in their own
 * TempFolder and expect failures as EInOutError.
 */
#include "platform/files/ReplaceFile.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "platform/files/ProgramFolder.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;

TEST(RenameReplacing, ReplacesAnExistingFile) {
  test::TempFolder folder;
  test::WriteTextFile(folder / "old", "old");
  test::WriteTextFile(folder / "new", "new");
  platform::RenameReplacing((folder / "new").string(), (folder / "old").string());
  EXPECT_EQ(test::ReadTextFile(folder / "old"), "new");
  EXPECT_FALSE(fs::exists(folder / "new"));
}

TEST(RenameReplacing, AMissingSourceIsAnError) {
  test::TempFolder folder;
  test::WriteTextFile(folder / "old", "old");
  EXPECT_THROW(platform::RenameReplacing((folder / "gone").string(), (folder / "old").string()),
               EInOutError);
  // A failed rename must leave the target as it was.
  EXPECT_EQ(test::ReadTextFile(folder / "old"), "old");
}

TEST(ReplaceFileContents, WritesTheWholeFileOrNothing) {
  test::TempFolder folder;
  const std::string path = (folder / "MiniPart.ini").string();
  platform::ReplaceFileContents(path, "first\r\n");
  // The length is given because the text holds a zero byte, where a plain literal would end: 6 + 1
  // + 11 + 2 = 20.
  platform::ReplaceFileContents(path, std::string("second\0with a zero\r\n", 20));
  EXPECT_EQ(test::ReadTextFile(path), std::string("second\0with a zero\r\n", 20));
  EXPECT_THROW(platform::ReplaceFileContents((folder / "no such folder" / "x.ini").string(), "x"),
               EInOutError);
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
  const std::string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.back() == '/' || folder.back() == '\\') << folder;
  EXPECT_TRUE(fs::is_directory(folder)) << folder;
  bool found = false;
  // The stem is compared, so the program is found with or without ".exe".
  for (const auto& entry : fs::directory_iterator(folder))
    found = found || entry.path().stem() == "config_tests";
  EXPECT_TRUE(found) << folder;
}

}  // namespace
}  // namespace pawnsmith
