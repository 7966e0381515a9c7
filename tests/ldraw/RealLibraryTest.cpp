// Resolving real parts of the shared LDraw library down to plain geometry.
#include <gtest/gtest.h>

#include <typeinfo>

#include "ldraw/DATModel.h"
#include "tests/ldraw/LDrawFixture.h"

namespace pawnsmith {
namespace {

struct Census {
  int references = 0;
  int polygons = 0;
  int lines = 0;
};

// Sorts elements by exact type: triangles and quads both count as polygons, optional lines count
// with the edge lines, and comments are left out.
Census Count(const TDATModel& model) {
  Census census;
  for (int i = 0; i < model.Count(); ++i) {
    const TDATType& e = model.Elements(i);
    if (typeid(e) == typeid(TDATSubPart)) ++census.references;
    if (typeid(e) == typeid(TDATTriangle) || typeid(e) == typeid(TDATQuad)) ++census.polygons;
    if (typeid(e) == typeid(TDATLine) || typeid(e) == typeid(TDATOpLine)) ++census.lines;
  }
  return census;
}

class RealLibrary : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_SHARED_LDRAW();
    // Held in a member so that the scope lasts through the test body and not just through SetUp.
    base_ = std::make_unique<test::BaseFolderScope>(test::SharedLDrawLibrary().string() + "\\");
  }
  std::unique_ptr<test::BaseFolderScope> base_;
};

TEST_P(RealLibrary, ResolvesToPlainGeometryExactlyAsTheTextCopyDoes) {
  TDATModel fast, slow;
  test::AddTopReference(fast, GetParam(), 4);
  test::AddTopReference(slow, GetParam(), 4);
  test::Flatten(fast);
  const Census census = Count(fast);
  EXPECT_EQ(census.references, 0) << "every reference of " << GetParam() << " reaches a file";
  // Keeps the comparison below from passing on two models without any surfaces.
  EXPECT_GT(census.polygons, 0);
  test::FlattenThroughText(slow);
  test::ExpectSameElements(fast, slow);
}

// A head, a torso, a "~Moved to" stub whose reference must reach the hips, a subpart and a
// high-resolution primitive.
INSTANTIATE_TEST_SUITE_P(Parts, RealLibrary,
                         ::testing::Values("3626bp01.dat", "973.dat", "970.dat", "s\\3626bs01.dat", "48\\1-4cyli.dat"));

TEST(RealLibraryPart, AMovedPartReachesTheGeometryOfItsNewNumber) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  test::BaseFolderScope base(test::SharedLDrawLibrary().string() + "\\");
  TDATModel moved, target;
  test::AddTopReference(moved, "970.dat");
  test::AddTopReference(target, "3815.dat");
  test::Flatten(moved);
  test::Flatten(target);
  const Census a = Count(moved);
  const Census b = Count(target);
  EXPECT_EQ(a.polygons, b.polygons);
  EXPECT_EQ(a.lines, b.lines);
  // Two models left unresolved would agree at 0 polygons, so the equal counts above prove
  // something only together with this.
  EXPECT_GT(a.polygons, 100);
}

TEST(RealLibraryPart, ColourAndPlacementReachTheDeepestPrimitives) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  test::BaseFolderScope base(test::SharedLDrawLibrary().string() + "\\");
  TDATModel here, moved;
  test::AddTopReference(here, "3626bp01.dat", 14);
  // The same part in the same colour, shifted by -24 along y.
  moved.AddLine("1 14 0 -24 0 1 0 0 0 1 0 0 0 1 3626bp01.dat");
  test::Flatten(here);
  test::Flatten(moved);
  ASSERT_EQ(here.Count(), moved.Count());
  for (int i = 0; i < here.Count(); ++i) {
    auto* a = dynamic_cast<const TDATGeometric*>(&here.Elements(i));
    // Comments carry no points. The reference cast below throws if the two models fall out of
    // step.
    if (!a) continue;
    auto& b = dynamic_cast<const TDATGeometric&>(moved.Elements(i));
    // A 16 left over would mean that some level failed to pass the reference's colour down.
    EXPECT_NE(a->Color, 16) << i;
    EXPECT_EQ(a->Color, b.Color) << i;
    // Row 0 is the first point and column 1 its y. The tolerance leaves room for both values
    // having been rounded to three decimals.
    EXPECT_NEAR(static_cast<double>(b.Matrix.m[0][1] - a->Matrix.m[0][1]), -24, 1e-3) << i;
  }
}

}  // namespace
}  // namespace pawnsmith
