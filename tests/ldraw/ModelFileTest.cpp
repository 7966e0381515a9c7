// Reading model files, and the model's own list operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ldraw/DATModel.h"
#include "base/Errors.h"
#include "tests/ldraw/LDrawFixture.h"

namespace fs = std::filesystem;

namespace pawnsmith {
namespace {

using test::Lines;

TEST(ModelFile, StartsEmptyWithItsInitialValues) {
  TDATModel model;
  EXPECT_EQ(model.Count(), 0);
  EXPECT_EQ(model.ModelTitle, "Untitled");
  EXPECT_EQ(model.ModelAuthor, "Unknown");
  EXPECT_EQ(model.ModelFileName, "dummy.dat");
  EXPECT_EQ(model.ModelFolder, "");
}

// The loader also skips lines holding only blanks or a tab, which the line cutter itself passes
// on. LF CR counts as two ends, with an empty line between them.
TEST(ModelFile, ReadsLinesEndingInCrLfLfOrCrAndSkipsBlankOnes) {
  test::TempFolder temp;
  const fs::path file = temp / "model.dat";
  test::WriteTextFile(file, "0 a\r\n0 b\n0 c\r0 d\r\n\r\n\n\r   \r\n\t\n2 24 1 2 3 4 5 6\n\r0 e");
  TDATModel model;
  model.LoadFromFile(file.string());
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 a", "0 b", "0 c", "0 d", "2 24 1 2 3 4 5 6 ", "0 e"}));
  // Cutting the nine characters of the name leaves the separator at the end of the folder.
  const std::string folder = file.string().substr(0, file.string().size() - std::string("model.dat").size());
  EXPECT_EQ(model.ModelFolder, folder);
}

// A second load adds to the list instead of replacing it.
TEST(ModelFile, LoadingAppendsAndSetsTheFolderOfTheLastFile) {
  test::TempFolder temp;
  fs::create_directories(temp / "one");
  fs::create_directories(temp / "two");
  test::WriteTextFile(temp / "one" / "a.dat", "0 from a\r\n");
  test::WriteTextFile(temp / "two" / "b.dat", "0 from b\r\n");
  // Has line ends only, so loading it adds no element but still sets the folder.
  test::WriteTextFile(temp / "two" / "empty.dat", "\r\n\r\n\n");
  TDATModel model;
  model.LoadFromFile((temp / "one" / "a.dat").string());
  model.LoadFromFile((temp / "two" / "b.dat").string());
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 from a", "0 from b"}));

  TDATModel empty;
  const std::string folder = (temp / "two").string() + "\\";
  empty.LoadFromFile(folder + "empty.dat");  // the host's style: a backslash before the name
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.ModelFolder, folder);

  // A file that does not exist raises no error and changes nothing.
  empty.LoadFromFile((temp / "missing.dat").string());
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.ModelFolder, folder) << "a missing file leaves the folder";
  empty.AddLine("0 x");
  empty.Clear();
  EXPECT_EQ(empty.ModelFolder, folder) << "Clear leaves the folder";
}

// The path asked for uses backslashes and upper case, while the folder and file on disk are in
// lower case.
TEST(ModelFile, FindsFilesWhoseNamesDifferInCase) {
  test::TempFolder temp;
  fs::create_directories(temp / "models");
  test::WriteTextFile(temp / "models" / "figure.dat", "0 found\n");
  TDATModel model;
  model.LoadFromFile(temp.Path().string() + "\\MODELS\\FIGURE.DAT");
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 found"});
}

// The triangle fails at its sixth coordinate. The half-read element is not added, and the line
// after it is never reached.
TEST(ModelFile, ALineThatFailsStopsLoadingAndKeepsTheLinesBefore) {
  test::TempFolder temp;
  test::WriteTextFile(temp / "bad.dat", "0 first\n3 16 0 0 0 1 0 oops 0 0 1\n0 never\n");
  TDATModel model;
  try {
    model.LoadFromFile((temp / "bad.dat").string());
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'oops' is not a valid floating point value");
  }
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 first"});
}

// Unlike a missing file, one that exists but can't be opened is an error, and the model stays
// empty.
TEST(ModelFile, AFileThatCannotBeReadRaisesAnErrorNamingIt) {
  test::TempFolder temp;
  const fs::path file = temp / "locked.dat";
  test::WriteTextFile(file, "0 secret\n");
  fs::permissions(file, fs::perms::none);
  if (std::ifstream(file).good()) {
    fs::permissions(file, fs::perms::owner_all);
    GTEST_SKIP() << "this account reads files without read permission (root, or a file system without it)";
  }
  TDATModel model;
  try {
    model.LoadFromFile(file.string());
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  fs::permissions(file, fs::perms::owner_all);
  EXPECT_EQ(model.Count(), 0);
}

TEST(ModelFile, DeleteElementRemovesOneAndChecksTheIndex) {
  TDATModel model;
  for (const char* line : {"0 a", "0 b", "0 c"}) model.AddLine(line);
  model.DeleteElement(1);
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 a", "0 c"}));
  // After the deletion the valid indices are 0 and 1, so these are the nearest ones outside. A
  // refused call leaves the list as it was.
  for (int index : {-1, 2}) {
    try {
      model.DeleteElement(index);
      ADD_FAILURE() << "no error for " << index;
    } catch (const EListError& e) {
      EXPECT_EQ(e.what(), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
  EXPECT_EQ(model.Count(), 2);
}

// Copies go through the written text, so they hold the rounded numbers and not the source's cells.
// A line of no known type passes through unchanged, blanks included.
TEST(ModelFile, InsertModelCopiesThroughTheTextInSourceOrder) {
  TDATModel source;
  source.AddLine("0 title");
  source.AddLine("1 16 0.125 1.4 -0.001 0.70710678 0 0 0 1 0 0 0 1 part.dat");
  source.AddLine("3 4 1.23456 0 0 1 1 1 2 2 2");
  source.AddLine("  7 kept as it stands ");
  auto& ref = dynamic_cast<TDATSubPart&>(source.Elements(1));
  // With no places for the position, 0.125 is written as 0 and 1.4 as 1; the rotation cell still
  // gets three and becomes 0.707.
  ref.PositionDecimalPlaces = 0;
  const std::vector<std::string> sourceLines = Lines(source);

  TDATModel target;
  target.AddLine("0 before");
  target.AddLine("0 after");
  target.InsertModel(source, 1);
  // -1 appends at the end, while the call above puts its copy before the element at index 1.
  target.InsertModel(source, -1);
  const std::vector<std::string> copy{"0 title", "1 16 0 1 0 0.707 0 0 0 1 0 0 0 1  PART.DAT", "3 4 1.235 0 0 1 1 1 2 2 2 ",
                                      "  7 kept as it stands "};
  std::vector<std::string> expected{"0 before"};
  expected.insert(expected.end(), copy.begin(), copy.end());
  expected.push_back("0 after");
  expected.insert(expected.end(), copy.begin(), copy.end());
  EXPECT_EQ(Lines(target), expected);
  EXPECT_EQ(Lines(source), sourceLines) << "the source is not changed";

  // Index 2 is the copied reference: "0 before" is at 0 and the copied title at 1.
  auto& copied = dynamic_cast<TDATSubPart&>(target.Elements(2));
  // The source's 0 places shape the text but are not carried over to the copy.
  EXPECT_EQ(copied.PositionDecimalPlaces, 2) << "copies start with the default places";
  EXPECT_EQ(copied.X(), 0);
  EXPECT_EQ(copied.Y(), 1);
  // Exactly the value that reading "0.707" gives; the further digits of 0.70710678 are lost.
  EXPECT_EQ(copied.Matrix.m[0][0], 0.707L);

  // The index is 11 in a list of 10 (2 lines of its own and two copies of 4). The call fails
  // before anything is inserted.
  EXPECT_THROW(target.InsertModel(source, target.Count() + 1), EListError);
  EXPECT_EQ(target.Count(), 10);
}

}  // namespace
}  // namespace pawnsmith
