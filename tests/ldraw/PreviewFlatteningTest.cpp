// The preview's fast flattening against the model's exact resolution: the same shapes in the same
// order and colours, points within the rounding the exact path's text copies add, the same
// messages and errors, on the heaviest real parts and on small hand-written libraries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ldraw/LDrawFixture.h"
#include "tests/ldraw/PreviewComparison.h"
#include "tests/ldraw/PreviewReference.h"

namespace pawnsmith::test {
namespace {

// Runs once for each part name given at the instantiation below, against the real library.
class HeaviestParts : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    // Has to come first: the path below is of use only when the shared library is there.
    PAWNSMITH_REQUIRE_SHARED_LDRAW();
    base_ = std::make_unique<BaseFolderScope>(SharedLDrawLibrary().string() + "\\");
  }
  // A pointer because the scope takes its folder when it is made, which must wait for the check in
  // SetUp. It goes with the fixture after each test, and the former base folder comes back.
  std::unique_ptr<BaseFolderScope> base_;
};

TEST_P(HeaviestParts, AgreeWithTheExactResolution) {
  PartFileCache cache;
  const FastPreview fast = FastFlatten(GetParam(), cache);
  const ExactPreview exact = ExactFlatten(GetParam());
  // Errors are looked at before the meshes, since a walk that ended early would leave a partial
  // mesh to compare.
  ASSERT_EQ(fast.Error, "");
  ASSERT_EQ(exact.Error, "");
  // A floor on the size, so that two nearly empty meshes cannot pass as agreement on a heavy part.
  EXPECT_GT(fast.Mesh.Polygons.size(), 1000u);
  EXPECT_GT(fast.Mesh.OptionalLines.size(), 50u);  // so the agreement covers them too
  ExpectAgreement(GetParam(), fast.Mesh, exact.Mesh);
}

// By polygons after flattening (the first two) and by references (the third).
INSTANTIATE_TEST_SUITE_P(Library, HeaviestParts, ::testing::Values("973psm.dat", "30483.dat", "93140c01.dat"));

// Placements whose rounding the exact path carries far: eight levels deep, turned by terms of
// many decimals, mirrored, scaled, and colours handed down through 16 and kept at 24.
class FixtureParts : public ::testing::Test {
protected:
  void SetUp() override {
    // One shape of each kind, with a polygon in each of the colours 16, 24 and 4. The coordinates
    // have more decimals than the three a text copy keeps, so the exact path really does round
    // them.
    library.Write("p/shapes.dat",
                  "0 Shapes\n3 16 1.23456 -2.5 0.333333 7.77777 1 -1 0 0 12.3456\n"
                  "4 24 0 0 0 1.5 0 0 1.5 1.5 0 0 1.5 0.125\n2 16 0 0 0 9.87654 3.21 -4.56\n"
                  "3 4 -1 -1 -1 2 2 2 0.0001 0.9999 -0.5\n5 24 0 0 0 1.25 -2 3 0.5 0.5 0.5 -1 1.75 -1\n");
    std::string next = "shapes.dat";
    // Built from the inside out: deep8.dat refers to shapes.dat, deep7.dat to deep8.dat, and so
    // on, until next names deep1.dat for deep.dat to use. In each file the reference precedes the
    // quadrilateral, so the innermost shapes come first in the flattened order.
    for (int level = 8; level >= 1; --level) {
      const std::string name = "deep" + std::to_string(level) + ".dat";
      library.Write("parts/s/" + name, "0 Level\n1 16 1.125 -3.375 0.6667 0.7071068 0 0.7071068 0 1 0 -0.7071068 0 "
                                       "0.7071068 " + next + "\n4 16 0 0 0 1 0 0 1 1 0 0 1 0\n");
      // The file is written with a forward slash but referred to with a backslash, so the chain
      // also relies on both naming the same file.
      next = "s\\" + name;
    }
    library.Write("parts/deep.dat", "0 Deep\n1 16 10.5 0 0 1 0 0 0 1 0 0 0 1 " + next + "\n");
    // The first three placements have a negative determinant and so mirror the shapes. The last
    // scales by -2.5, 6 and -0.25, which enlarges an earlier rounding error up to six times.
    library.Write("parts/mirror.dat",
                  "0 Mirrored\n1 16 0 0 0 -1 0 0 0 1 0 0 0 1 shapes.dat\n1 16 5 5 5 1 0 0 0 -1 0 0 0 1 shapes.dat\n"
                  "1 16 0 -24 0 0 0 -1 0 1 0 -1 0 0 shapes.dat\n1 2 0.005 0 0 -2.5 0 0 0 6 0 0 0 -0.25 shapes.dat\n");
    library.Write("parts/colours.dat",
                  "0 Colours\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 s/inherit.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 s/inherit.dat\n"
                  "1 24 0 0 0 1 0 0 0 1 0 0 0 1 shapes.dat\n1 0x2FF0000 0 0 0 1 0 0 0 1 0 0 0 1 shapes.dat\n");
    library.Write("parts/s/inherit.dat", "0 Inherits\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 shapes.dat\n"
                                         "1 24 0 0 0 1 0 0 0 1 0 0 0 1 shapes.dat\n3 16 0 0 0 1 0 0 0 1 0\n");
  }
  FixtureLibrary library;
};

TEST_F(FixtureParts, AgreeWithTheExactResolution) {
  for (const char* part : {"DEEP.DAT", "MIRROR.DAT", "COLOURS.DAT"}) {
    // A new cache for each part, so that no result rests on files or parts kept from the one
    // before.
    PartFileCache cache;
    const FastPreview fast = FastFlatten(part, cache);
    const ExactPreview exact = ExactFlatten(part);
    ASSERT_EQ(fast.Error, "") << part;
    ASSERT_EQ(exact.Error, "") << part;
    EXPECT_FALSE(fast.Mesh.Polygons.empty()) << part;
    ExpectAgreement(part, fast.Mesh, exact.Mesh);
  }
}

// Works the colours out by hand instead of asking the model. Under colour 4, inherit.dat gives 4,
// 24, 4 for its first shapes.dat, 24, 24, 4 for the one placed in 24, and 4 for its own triangle.
// Under 16 the same seven come out with 16 in place of the inherited 4s. The direct placements in
// 24 and 0x2FF0000 add three each, which makes 20.
TEST_F(FixtureParts, ColoursComeDownThroughSixteenOnly) {
  PartFileCache cache;
  const FastPreview fast = FastFlatten("COLOURS.DAT", cache);
  std::vector<std::int32_t> colors;
  for (const MeshPolygon& polygon : fast.Mesh.Polygons) colors.push_back(polygon.Color);
  // shapes.dat holds a 16, a 24 and a 4 polygon; inherit.dat adds one 16 triangle.
  const std::vector<std::int32_t> expected = {4, 24, 4, 24, 24, 4, 4,  16, 24, 4, 24, 24, 4, 16,
                                              24, 24, 4, 0x2FF0000, 24, 4};
  EXPECT_EQ(colors, expected);
}

TEST_F(FixtureParts, TheEighthLevelLiesWhereTheTurnsAndShiftsPutIt) {
  // Each level turns by 45 degrees about Y and shifts by (1.125, -3.375, 0.6667) in its parent's
  // frame: eight such turns are a whole one, so shapes.dat comes back unturned.
  PartFileCache cache;
  const FastPreview fast = FastFlatten("DEEP.DAT", cache);
  ASSERT_GE(fast.Mesh.Polygons.size(), 9u);
  // The walk goes down a reference before it takes the lines after it, so polygon 0 is the first
  // triangle of shapes.dat, eight levels down.
  const MeshPolygon& innermost = fast.Mesh.Polygons[0];
  const std::vector<ReferenceShape> standard = ReferenceFlatten("DEEP.DAT");
  const MeshPoint& first = fast.Mesh.Points[innermost.FirstPoint];
  // A turn about Y leaves y alone, so the height is a plain sum: -2.5 less eight shifts of 3.375
  // is -29.5. The turns mix x and z, so x is taken from the unrounded standard instead.
  EXPECT_NEAR(first[1], -2.5 - 8 * 3.375, 1e-4);
  EXPECT_NEAR(first[0], static_cast<double>(standard[0].Points[0][0]), 1e-4);
}

// Lines the usual form does not cover: each file, flattened both ways, gives the same shapes,
// messages and errors.
TEST(PreviewLines, UnusualLinesGiveWhatTheModelMakesOfThem) {
  FixtureLibrary library;
  // Files that share a name differ in size or colour, so a wrong choice shows in the mesh: sub.dat
  // reaches 1 and s/sub.dat reaches 2, while both.dat is colour 2 in parts and colour 1 in p.
  library.Write("parts/sub.dat", "0 Sub\n3 16 0 0 0 1 0 0 0 1 0\n");
  library.Write("parts/s/sub.dat", "3 16 0 0 0 2 0 0 0 2 0\n");
  // DUMMY.DAT is the name a new TDATSubPart carries. Should a reference without a name fall back
  // on it, this quadrilateral appears in the mesh instead of nothing.
  library.Write("parts/dummy.dat", "4 16 0 0 0 1 0 0 1 1 0 0 1 0\n");
  library.Write("parts/empty.dat", "");
  // The word in place of the last number cannot be read as a coordinate, which puts the fault one
  // level below the file being flattened.
  library.Write("parts/bad.dat", "0 Bad\n3 16 0 0 0 1 0 0 0 1 zero\n");
  library.Write("p/both.dat", "3 1 0 0 0 1 0 0 0 1 0\n");
  library.Write("parts/both.dat", "3 2 0 0 0 1 0 0 0 1 0\n");
  library.Write("p/onlyp.dat", "3 3 0 0 0 1 0 0 0 1 0\n");
  const struct {
    const char* What;
    const char* Lines;
  } cases[] = {
      {"tokens beyond the points", "3 16 0 0 0 1 0 0 0 1 0 extra more\n"},
      {"too few points", "3 16 0 0 0 1 0 0\n"},
      {"too few tokens for any point", "3 16 1 2\n4 5\n"},
      {"too many tokens", "3 16 0 0 0 1 0 0 0 1 0 1 2 3 4 5\n"},
      {"a colour that is no number", "4 x 0 0 0 1 0 0 1 1 0 0 1 0\n"},
      {"a point that is no number", "3 16 0 0 0 1 0 0 0 1 abc\n"},
      {"a hexadecimal colour", "3 $10 0 0 0 1 0 0 0 1 0\n3 0x4 0 0 0 1 0 0 0 1 0\n"},
      {"blanks and tabs around", "\t  3 16 0 0 0 1 0 0 0 1 0 \t\r\n"},
      {"a tab inside", "3 16 0\t0 0 1 0 0 0 1 0 5\n"},
      {"blanks doubled between tokens", "3  16 0  0 0 1 0 0 0 1   0\n2 24 0 0 0  1 1 1\n"},
      {"a control character inside a token", "3 16 0 0 0 1\x01 0 0 0 1 0\n3 16 0 0 0 1 0 0 0 1 0\x7f\n"},
      {"a quoted name", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 \"sub.dat\"\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 'sub.dat'\n"},
      {"a type of two digits", "31 16 0 0 0 1 0 0 0 1 0\n"},
      {"numbers of every form", "3 16 1.5e1 -.5 +2. 1E-3 0.12345678901234567890123 -0 7 8e+0 9\n"},
      {"a reference without a name", "1 16 1 2 3 1 0 0 0 1 0 0 0 1\n"},
      {"a reference with too few tokens", "1 16 1 2 3\n"},
      {"names in any case and with either separator", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 SUB\n"
                                                      "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s/Sub.Dat\n"
                                                      "1 16 0 0 0 1 0 0 0 1 0 0 0 1 S\\SUB.DAT\n"},
      {"missing and empty files", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 nowhere.dat\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 empty.dat\n"
                                  "3 16 0 0 0 1 0 0 0 1 0\n"},
      {"PARTS before P, P when only there", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 both.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 onlyp.dat\n"},
      {"an unreadable file below", "3 16 0 0 0 1 0 0 0 1 0\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 bad.dat\n3 16 0 0 0 1 0 0 0 1 0\n"},
      {"line ends of every kind", "3 16 0 0 0 1 0 0 0 1 0\r3 16 0 0 0 1 0 0 0 2 0\r\n\n\r\n3 16 0 0 0 1 0 0 0 3 0"},
      {"lines of no known type", "7 16 0 0 0\nhello\n0 comment 3 16\n"},
      {"optional lines of the usual form and not", "5 24 0 0 0 1 0 0 0 1 0 0 -1 0\n"
                                                   "5 16 1.5e1 -.5 +2. 1 0 0 0 1 0 0 -1 0 extra\n5 24 1 2\n"},
  };
  for (const auto& c : cases) {
    // The same file is rewritten for each case, so the cache must be new each time or it could
    // answer with the lines of the case before.
    library.Write("parts/case.dat", c.Lines);
    PartFileCache cache;
    const FastPreview fast = FastFlatten("CASE.DAT", cache);
    const ExactPreview exact = ExactFlatten("CASE.DAT");
    // The errors are compared and not required to be empty, because some of these lines may end
    // the walk. Both paths must then end it with the same message.
    EXPECT_EQ(fast.Error, exact.Error) << c.What;
    EXPECT_EQ(fast.SelfReferences, exact.SelfReferences) << c.What;
    // The loops below index both meshes by the fast one's counts, so unequal sizes have to stop
    // the test here.
    ASSERT_EQ(fast.Mesh.Polygons.size(), exact.Mesh.Polygons.size()) << c.What;
    ASSERT_EQ(fast.Mesh.Edges.size(), exact.Mesh.Edges.size()) << c.What;
    ASSERT_EQ(fast.Mesh.OptionalLines.size(), exact.Mesh.OptionalLines.size()) << c.What;
    for (std::size_t i = 0; i < fast.Mesh.OptionalLines.size(); ++i) {
      EXPECT_EQ(fast.Mesh.OptionalLines[i].Color, exact.Mesh.OptionalLines[i].Color) << c.What;
      EXPECT_EQ(fast.Mesh.OptionalLines[i].ControlB, exact.Mesh.OptionalLines[i].ControlB) << c.What;
    }
    for (std::size_t i = 0; i < fast.Mesh.Polygons.size(); ++i) {
      const MeshPolygon& f = fast.Mesh.Polygons[i];
      const MeshPolygon& e = exact.Mesh.Polygons[i];
      ASSERT_EQ(f.Color, e.Color) << c.What << " " << i;
      ASSERT_EQ(f.PointCount, e.PointCount) << c.What << " " << i;
      for (std::uint32_t p = 0; p < f.PointCount; ++p) {
        // Each polygon's points are reached through its own FirstPoint, so the two meshes need not
        // store them at the same indices.
        const MeshPoint& a = fast.Mesh.Points[f.FirstPoint + p];
        const MeshPoint& b = exact.Mesh.Points[e.FirstPoint + p];
        // Text copies keep three decimals and so shift a value by up to 0.0005; the remainder of
        // the limit is for float rounding. For example, 0.12345678901234567890123 written as 0.123
        // is off by about 0.00046.
        EXPECT_NEAR(a[0], b[0], 0.0006) << c.What << " " << i;
        EXPECT_NEAR(a[1], b[1], 0.0006) << c.What << " " << i;
        EXPECT_NEAR(a[2], b[2], 0.0006) << c.What << " " << i;
      }
    }
  }
}

TEST(PreviewLines, ABrokenOptionalLineIsLeftOutAndStopsNothing) {
  // The model raises the error of a broken optional line; the preview only loses that outline,
  // and keeps the optional lines that read.
  FixtureLibrary library;
  // The broken line stands between good ones: the optional line and the triangle after it show
  // that the walk went on.
  library.Write("parts/case.dat", "3 16 0 0 0 1 0 0 0 1 0\n5 24 0 0 0 1 0 0 0 1 0 0 broken 0\n"
                                  "5 24 0 0 0 1 0 0 0 1 0 0 -1 0\n3 16 0 0 0 1 0 0 0 1 0\n");
  PartFileCache cache;
  const FastPreview fast = FastFlatten("CASE.DAT", cache);
  EXPECT_EQ(fast.Error, "");
  EXPECT_EQ(fast.Mesh.Polygons.size(), 2u);
  EXPECT_EQ(fast.Mesh.OptionalLines.size(), 1u);
  // The model has to fail here. The two paths differ on this input by design, which is why it is
  // not among the cases above that demand equal errors.
  EXPECT_NE(ExactFlatten("CASE.DAT").Error, "");
}

TEST(PreviewLines, SelfReferencesAreLeftOutAndNamedAsTheModelNamesThem) {
  FixtureLibrary library;
  library.Write("parts/a.dat", "0 A\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 b.dat\n3 16 0 0 0 1 0 0 0 1 0\n");
  // Names the same file twice in different case, and both must count as the way back to a.dat.
  library.Write("parts/b.dat", "0 B\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 A.DAT\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat\n");
  library.Write("parts/self.dat", "0 Self\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 self.dat\n3 16 0 0 0 1 0 0 0 1 0\n");
  // Written with a forward slash here and reached with a backslash from top.dat and from the list
  // below, so the loop is found only if both spellings are taken as one file.
  library.Write("parts/s/loop.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s/loop.dat\n");
  library.Write("parts/top.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\loop.dat\n");
  // The cycle of a.dat and b.dat is entered from either end and from outside. From B.DAT, each of
  // the two references brings in the triangle of a.dat and drops its way back, which leaves two
  // polygons; S\LOOP.DAT leaves none.
  for (const char* part : {"SELF.DAT", "A.DAT", "B.DAT", "TOP.DAT", "S\\LOOP.DAT"}) {
    PartFileCache cache;
    const FastPreview fast = FastFlatten(part, cache);
    const ExactPreview exact = ExactFlatten(part);
    // Keeps the next comparison from passing on two empty lists.
    EXPECT_FALSE(fast.SelfReferences.empty()) << part;
    EXPECT_EQ(fast.SelfReferences, exact.SelfReferences) << part;
    EXPECT_EQ(fast.Mesh.Polygons.size(), exact.Mesh.Polygons.size()) << part;
  }
}

}  // namespace
}  // namespace pawnsmith::test
