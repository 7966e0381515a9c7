// Subfile resolution against small libraries in temporary folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "ldraw/DATModel.h"
#include "base/Errors.h"
#include "ldraw/LDrawText.h"
#include "tests/ldraw/LDrawFixture.h"

namespace fs = std::filesystem;

namespace pawnsmith {
namespace {

using test::FixtureLibrary;
using test::Lines;

// The reference points into the model's element, so it must not be used after that element has
// been replaced. The cast throws for an element that has no matrix, such as a comment.
const TDATMatrix& MatrixOf(const TDATModel& model, int index) {
  return dynamic_cast<const TDATElement&>(model.Elements(index)).Matrix;
}

// The file in P is found while PARTS has none. Once PARTS has one of the same name, that one wins.
TEST(ResolveSubfile, SearchesPartsBeforeP) {
  FixtureLibrary library;
  library.Write("p/3626bp01.dat", "0 from P\n");
  TDATModel model;
  test::AddTopReference(model, "3626bp01.dat");
  ASSERT_TRUE(model.ResolveSubfile(0));
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 from P"});

  // The look-up above has already missed in PARTS, so a remembered miss or an old folder listing
  // would still give the file from P here.
  library.Write("parts/3626bp01.dat", "0 from PARTS\n");  // after PARTS was read once
  model.Clear();
  test::AddTopReference(model, "3626bp01.dat");
  ASSERT_TRUE(model.ResolveSubfile(0));
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 from PARTS"});
}

// The model is loaded from disk so that it has a folder of its own, whose brick.dat must win over
// the one in PARTS.
TEST(ResolveSubfile, SearchesTheModelFolderFirst) {
  FixtureLibrary library;
  library.Write("parts/brick.dat", "0 library brick\n");
  library.Write(library.Models() / "brick.dat", "0 own brick\n");
  library.Write(library.Models() / "house.ldr", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n");
  TDATModel model;
  model.LoadFromFile((library.Models() / "house.ldr").string());
  ASSERT_TRUE(model.ResolveSubfile(0));
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 own brick"});
}

TEST(ResolveSubfile, NestedReferencesAreSearchedFromTheCallingModelsFolder) {
  FixtureLibrary library;
  library.Write("parts/outer.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 inner.dat\n");
  library.Write("parts/inner.dat", "0 library inner\n");
  library.Write(library.Models() / "inner.dat", "0 model folder inner\n");
  library.Write(library.Models() / "top.ldr", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 outer.dat\n");
  TDATModel model;
  model.LoadFromFile((library.Models() / "top.ldr").string());
  test::Flatten(model);
  EXPECT_EQ(Lines(model), std::vector<std::string>{"0 model folder inner"});
}

// The references use backslashes and, in one case, capitals, while the files lie in lower-case
// folders; both have to be matched for the files to be found.
TEST(ResolveSubfile, ReachesSubpartsAndPrimitivesInLowerCaseFolders) {
  FixtureLibrary library;
  library.Write("parts/s/3626bs01.dat", "0 subpart\n");
  library.Write("p/48/1-4cyli.dat", "0 hi-res primitive\n");
  TDATModel model;
  test::AddTopReference(model, "s\\3626bs01.dat");
  test::AddTopReference(model, "48\\1-4CYLI.DAT");
  test::Flatten(model);
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 subpart", "0 hi-res primitive"}));
}

// A comment, a missing file, an empty file and a file of blank lines all give false and leave the
// model as it was. A file without any element therefore does not make its reference vanish.
TEST(ResolveSubfile, LeavesTheModelWhenThereIsNothingToResolve) {
  FixtureLibrary library;
  library.Write("parts/empty.dat", "");
  library.Write("parts/blank.dat", "\r\n   \r\n");
  TDATModel model;
  EXPECT_FALSE(model.ResolveSubfile(0)) << "an empty model";
  model.AddLine("0 comment");
  test::AddTopReference(model, "missing.dat");
  test::AddTopReference(model, "empty.dat");
  test::AddTopReference(model, "blank.dat");
  const auto before = Lines(model);
  for (int i = 0; i < model.Count(); ++i) EXPECT_FALSE(model.ResolveSubfile(i)) << i;
  EXPECT_EQ(Lines(model), before);
  // The model holds four elements, so 4 is one past the end. An index outside a filled model
  // throws, whereas index 0 of the empty model above only gives false.
  EXPECT_THROW(model.ResolveSubfile(4), EListError);
  EXPECT_THROW(model.ResolveSubfile(-1), EListError);
}

// The file's lines take the place of the reference between its neighbours. Comments keep their
// text, while the geometry line is written anew from its numbers and so ends in a blank.
TEST(ResolveSubfile, ReplacesTheReferenceInPlaceInFileOrder) {
  FixtureLibrary library;
  library.Write("parts/two.dat", "0 Title\r\n0 Name: two.dat\r\n2 24 0 0 0 1 1 1\r\n");
  TDATModel model;
  model.AddLine("0 before");
  test::AddTopReference(model, "two.dat");
  model.AddLine("0 after");
  ASSERT_TRUE(model.ResolveSubfile(1));
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 before", "0 Title", "0 Name: two.dat", "2 24 0 0 0 1 1 1 ", "0 after"}));
}

// Only 16 is replaced: the file's 16, 24, 2, 16, 16 become 4, 24, 2, 4, 4. The nested reference
// changes as well, which is how the colour travels on to the files below it.
TEST(ResolveSubfile, ColourSixteenTakesTheReferencesColour) {
  FixtureLibrary library;
  library.Write("parts/colours.dat",
                "3 16 0 0 0 1 0 0 0 1 0\n2 24 0 0 0 1 0 0\n4 2 0 0 0 1 0 0 1 1 0 0 1 0\n"
                "1 16 0 0 0 1 0 0 0 1 0 0 0 1 sub.dat\n5 16 0 0 0 1 0 0 0 1 0 0 0 1\n");
  TDATModel model;
  test::AddTopReference(model, "colours.dat", 4);
  ASSERT_TRUE(model.ResolveSubfile(0));
  std::vector<int> colours;
  for (int i = 0; i < model.Count(); ++i) colours.push_back(dynamic_cast<TDATElement&>(model.Elements(i)).Color);
  EXPECT_EQ(colours, (std::vector<int>{4, 24, 2, 4, 4}));
}

// A reference lists its position first and then the nine matrix terms row by row. The second case
// has the rows (0, 0, 1), (0, 1, 0) and (-1, 0, 0), so (1, 2, 3) becomes (3, 2, -1). The
// triangle's other two points lie at the origin and land on the reference's position.
TEST(ResolveSubfile, PlacesTheFilesPointsByTheReference) {
  FixtureLibrary library;
  library.Write("parts/tri.dat", "3 16 1 2 3 0 0 0 0 0 0\n");
  const struct {
    const char* reference;
    const char* triangle;
  } cases[] = {
      {"1 16 10 0 0 1 0 0 0 1 0 0 0 1 tri.dat", "3 16 11 2 3 10 0 0 10 0 0 "},
      {"1 16 0 0 0 0 0 1 0 1 0 -1 0 0 tri.dat", "3 16 3 2 -1 0 0 0 0 0 0 "},
  };
  for (const auto& c : cases) {
    TDATModel model;
    model.AddLine(c.reference);
    ASSERT_TRUE(model.ResolveSubfile(0));
    EXPECT_EQ(Lines(model), std::vector<std::string>{c.triangle}) << c.reference;
  }
}

TEST(ResolveSubfile, NestedPlacementsComposeAfterTheFilesOwn) {
  FixtureLibrary library;
  library.Write("parts/outer.dat", "1 16 5 0 0 0 0 1 0 1 0 -1 0 0 inner.dat\n");
  library.Write("parts/inner.dat", "2 16 1 0 0 0 0 0\n");
  TDATModel model;
  model.AddLine("1 7 0 10 0 1 0 0 0 1 0 0 0 1 outer.dat");
  ASSERT_TRUE(model.ResolveSubfile(0));
  // The nested position (5, 0, 0) is shifted by (0, 10, 0) to (5, 10, 0), and the turn stays as it
  // was because the outer reference has none. The file name comes back in upper case.
  EXPECT_EQ(Lines(model), std::vector<std::string>{"1 7 5 10 0 0 0 1 0 1 0 -1 0 0  INNER.DAT"});
  ASSERT_TRUE(model.ResolveSubfile(0));
  // (1, 0, 0) turns to (0, 0, -1) in outer, moves to (5, 0, -1), then by (0, 10, 0).
  EXPECT_EQ(Lines(model), std::vector<std::string>{"2 7 5 10 -1 5 10 0 "});
}

// Points keep three decimals and positions two, in the stored numbers as well as in the written
// text. 0.125 lies exactly between two values and becomes 0.12, not 0.13.
TEST(ResolveSubfile, NumbersArriveRoundedAsTheirTextIsWritten) {
  FixtureLibrary library;
  library.Write("parts/fine.dat",
                "3 16 1.23456 0 0 0 0 0 0 0 0\n1 16 0.125 0 0 1 0 0 0 1 0 0 0 1 sub.dat\n");
  TDATModel model;
  test::AddTopReference(model, "fine.dat");
  ASSERT_TRUE(model.ResolveSubfile(0));
  // Exact equality is meant: the stored number must be the one that reading the rounded text
  // gives, not merely one close to it.
  EXPECT_EQ(MatrixOf(model, 0).m[0][0], ParseFloat("1.235"));
  EXPECT_EQ(MatrixOf(model, 1).m[0][3], ParseFloat("0.12"));
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"3 16 1.235 0 0 0 0 0 0 0 0 ", "1 16 0.12 0 0 1 0 0 0 1 0 0 0 1  SUB.DAT"}));
}

// Holds ResolveSubfile to the copy made through text, line by line. The file mixes ordinary
// elements with awkward ones: repeated blanks and a trailing tab, unusual leading numbers, a
// quoted name, a name with two dots, an exponent, values near a rounding limit and a line with too
// few numbers.
TEST(ResolveSubfile, MatchesTheCopyThroughTextForEveryKindOfLine) {
  FixtureLibrary library;
  library.Write("parts/mixed.dat",
                "0 Mixed   lines\t\n"
                "0\n"
                "7 a plain line\n"
                "1 16 0.3333333 -0.125 0.005 0.7071068 0 -0.7071068 0 1 0 0.7071068 0 0.7071068 s\\sub.dat\n"
                "10 16 1 2 3 1 0 0 0 1 0 0 0 1 odd.dat\n"
                "1 16 1 2 3 1 0 0 0 1 0 0 0 1 \"quoted name.dat\"\n"
                "1 16 1 2 3 1 0 0 0 1 0 0 0 1 two.dots.dat\n"
                "2 24 0.1 0.2 0.3 -0.0004 5 6\n"
                "3 16 1e-5 2.5 3.14159265 4 5 6 7 8 9\n"
                "4 16 0 0 0 1 0 0 1 1 0 0 1 0\n"
                "5 16 1.0005 2 3 4 5 6 7 8 9 10 11 12\n"
                "2 16 1 2 3\n");
  // The three placements are the identity, a turn with a shift, and a skewed scaling. The shift of
  // 0.001 in the last is lost in a position of two decimals but still counts in a point of three.
  for (const char* reference : {"1 16 0 0 0 1 0 0 0 1 0 0 0 1 mixed.dat", "1 4 10.5 -24.125 3 0 0 1 0 1 0 -1 0 0 mixed.dat",
                                "1 14 0.001 0 0 0.5 0.25 0 0.866 0.43 0 0 0 1.5 mixed.dat"}) {
    TDATModel fast, slow;
    fast.AddLine(reference);
    slow.AddLine(reference);
    ASSERT_TRUE(fast.ResolveSubfile(0));
    test::FlattenThroughText(slow);  // nothing below mixed.dat exists, so one level
    test::ExpectSameElements(fast, slow);
  }
}

// The bad number stands in the second line, after a good one. Nothing may be inserted until the
// whole file has been converted, or the model would be left with half of it.
TEST(ResolveSubfile, ALineThatFailsLeavesTheReference) {
  FixtureLibrary library;
  library.Write("parts/bad.dat", "0 fine\n4 16 0 0 0 1 0 0 1 1 0 0 1 zero\n");
  TDATModel model;
  test::AddTopReference(model, "bad.dat");
  const auto before = Lines(model);
  EXPECT_THROW(model.ResolveSubfile(0), EConvertError);
  EXPECT_EQ(Lines(model), before);
}

// Each 1e4000 fits an 80-bit extended value by itself, but their product 1e8000 does not. The
// error therefore arises only when the point is placed, and even then the model must be unchanged.
TEST(ResolveSubfile, APlacementThatOverflowsLeavesTheReference) {
  FixtureLibrary library;
  library.Write("parts/huge.dat", "0 fine\n3 16 1e4000 0 0 0 0 0 0 0 0\n");
  TDATModel model;
  model.AddLine("1 16 0 0 0 1e4000 0 0 0 1 0 0 0 1 huge.dat");  // the point lands beyond any float
  const auto before = Lines(model);
  EXPECT_THROW(model.ResolveSubfile(0), EConvertError);
  EXPECT_EQ(Lines(model), before) << "the reference is neither removed nor partly replaced";
}

// Walks like the preview and returns the message of the self-reference it meets.
std::string FlattenUntilSelfReference(TDATModel& model) {
  // The index stays put after a success, because the element now at that place may itself be a
  // reference. It moves on only when there is nothing to resolve there.
  for (int i = 0; i < model.Count();) {
    const auto before = Lines(model);
    try {
      if (model.ResolveSubfile(i)) continue;
    } catch (const ECircularReference& e) {
      EXPECT_EQ(Lines(model), before) << "a self-reference changes nothing";
      return e.what();
    }
    ++i;
  }
  return "";
}

// Letter case does not hide a loop: b.dat asks for A.DAT and still meets a.dat. Nor does the kind
// of slash, as s/loop.dat shows, though the message keeps each name's own slashes.
TEST(ResolveSubfile, RefusesAFileThatReferencesItself) {
  FixtureLibrary library;
  library.Write("parts/a.dat", "0 A\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 b.dat\n");
  library.Write("parts/b.dat", "0 B\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 A.DAT\n");
  library.Write("parts/self.dat", "0 Self\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 self.dat\n");
  library.Write("parts/s/loop.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s/loop.dat\n");
  library.Write("parts/top.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat\n");
  // The chain in the message begins at the file that repeats, so top.dat, which only leads into
  // the loop, is not named.
  const struct {
    const char* top;
    const char* message;
  } cases[] = {
      {"self.dat", "The part file SELF.DAT references itself (SELF.DAT -> SELF.DAT)"},
      {"a.dat", "The part file A.DAT references itself (A.DAT -> B.DAT -> A.DAT)"},
      {"b.dat", "The part file B.DAT references itself (B.DAT -> A.DAT -> B.DAT)"},
      {"top.dat", "The part file A.DAT references itself (A.DAT -> B.DAT -> A.DAT)"},
      {"s\\loop.dat", "The part file S/LOOP.DAT references itself (S\\LOOP.DAT -> S/LOOP.DAT)"},
  };
  for (const auto& c : cases) {
    TDATModel model;
    test::AddTopReference(model, c.top);
    EXPECT_EQ(FlattenUntilSelfReference(model), c.message) << c.top;
  }
}

// stud.dat is reached once through left.dat and twice through right.dat. Only the files on the way
// down to a reference count as a loop, not every file met so far, so all three copies arrive.
TEST(ResolveSubfile, AFileMetTwiceOnSeparateBranchesIsNoLoop) {
  FixtureLibrary library;
  library.Write("parts/top.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 left.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 right.dat\n");
  library.Write("parts/left.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\n");
  library.Write("parts/right.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\n");
  library.Write("p/stud.dat", "0 stud\n");
  TDATModel model;
  test::AddTopReference(model, "top.dat");
  EXPECT_EQ(FlattenUntilSelfReference(model), "");
  EXPECT_EQ(Lines(model), (std::vector<std::string>{"0 stud", "0 stud", "0 stud"}));
}

// c.dat is never written, so its reference stays in the model and its chain can be examined. The
// chain runs from the nearest file outwards: B.DAT, then A.DAT, then nothing.
TEST(ResolveSubfile, InsertedReferencesCarryTheFilesTheyCameThrough) {
  FixtureLibrary library;
  library.Write("parts/a.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 b.dat\n");
  library.Write("parts/b.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 c.dat\n");
  TDATModel model;
  test::AddTopReference(model, "a.dat");
  ASSERT_TRUE(model.ResolveSubfile(0));
  ASSERT_TRUE(model.ResolveSubfile(0));
  const auto& c = dynamic_cast<const TDATSubPart&>(model.Elements(0));
  ASSERT_TRUE(c.Chain);
  EXPECT_EQ(c.Chain->FileName, "B.DAT");
  ASSERT_TRUE(c.Chain->Parent);
  EXPECT_EQ(c.Chain->Parent->FileName, "A.DAT");
  EXPECT_FALSE(c.Chain->Parent->Parent);
  EXPECT_TRUE(c.Chain->Contains("A.DAT"));
  // The chain names the files a reference came through, not the file it asks for. Otherwise each
  // first use of a file would look like a loop.
  EXPECT_FALSE(c.Chain->Contains("C.DAT"));
}

}  // namespace
}  // namespace pawnsmith
