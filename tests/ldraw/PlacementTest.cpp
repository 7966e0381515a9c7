// Placing elements: the matrix product, transforms and the precision steps the figure depends on.
#include <gtest/gtest.h>

#include <cmath>

#include "ldraw/DATGeometric.h"
#include "ldraw/DATSubPart.h"

namespace pawnsmith {
namespace {

TDATMatrix Translation(Extended x, Extended y, Extended z) {
  TDATMatrix t = TDATMatrix::Identity();
  t.m[0][3] = x;
  t.m[1][3] = y;
  t.m[2][3] = z;
  return t;
}

TEST(ExtendedArithmetic, RunsWithTheFullSixtyFourBitSignificand) {
  // The x87 unit could be set to round to double; the placement arithmetic would then drift.
  volatile Extended one = 1;
  volatile Extended tiny = 0x1p-63L;
  EXPECT_NE(one + tiny, one);
  volatile Extended three = 3;
  EXPECT_NE(static_cast<Extended>(static_cast<double>(one / three)), one / three);
}

TEST(MultiplyMatrices, SumsEachCellLeftToRightInExtendedPrecision) {
  TDATMatrix a;
  a.m[0] = {1e20L, 1, -1e20L, 1};
  TDATMatrix b;
  for (auto& row : b.m) row = {1, 1, 1, 1};
  // (1e20 + 1) loses the 1, so left to right gives 1 where another order would give 2.
  EXPECT_EQ(MultiplyMatrices(a, b).m[0][0], 1);

  TDATMatrix c;
  c.m[0] = {1, 1, 0, 0};
  TDATMatrix d;
  d.m[0][0] = 1;
  d.m[1][0] = 0x1p-60L;  // lost in double, kept in extended
  EXPECT_EQ(MultiplyMatrices(c, d).m[0][0], 1 + 0x1p-60L);
}

TEST(MultiplyMatrices, AllowsTheResultToReplaceAnInput) {
  TDATMatrix t = Translation(1, 2, 3);
  t = MultiplyMatrices(t, t);
  EXPECT_EQ(t, Translation(2, 4, 6));
  TDATMatrix r;
  r.m[0] = {0, 1, 0, 0};
  r.m[1] = {-1, 0, 0, 0};
  r.m[2] = {0, 0, 1, 0};
  r.m[3] = {0, 0, 0, 1};
  const TDATMatrix expected = MultiplyMatrices(TDATMatrix(r), Translation(5, 0, 0));
  TDATMatrix m = Translation(5, 0, 0);
  m = MultiplyMatrices(r, m);
  EXPECT_EQ(m, expected);
  EXPECT_EQ(m.m[1][3], -5);
}

TEST(Placement, TranslateThenRotateATypeOneReference) {
  TDATSubPart e;
  e.Translate(0, -24, 0);
  EXPECT_EQ(e.X(), 0);
  EXPECT_EQ(e.Y(), -24);
  EXPECT_EQ(e.Z(), 0);
  TDATMatrix rotation = e.Matrix;
  rotation.m[1][3] = 0;
  EXPECT_EQ(rotation, TDATMatrix::Identity());

  e.RotateAboutAxis(90, 0, 0, 1);
  EXPECT_EQ(e.GetLineText(), "1 0 -24 0 0 0 1 0 -1 0 0 0 0 1  DUMMY.DAT");
  // The half angle went through a 32-bit float: what is left off the exact zero shows it.
  EXPECT_NE(e.Matrix.m[0][0], 0);
  EXPECT_LT(std::fabs(e.Matrix.m[0][0]), 1e-7L);
  EXPECT_GT(std::fabs(e.Matrix.m[0][0]), 1e-9L);
}

TEST(Placement, RotationTurnsByMinusTheAngleAboutTheAxis) {
  TDATSubPart e;
  e.RotateAboutAxis(30, -1, 0, 0);
  EXPECT_EQ(e.GetLineText(), "1 0 0 0 0 1 0 0 0 0.866 -0.5 0 0.5 0.866  DUMMY.DAT");

  TDATTriangle t;
  t.SetLineText("3 16 1 0 0 0 1 0 0 0 1");
  t.RotateAboutAxis(90, 0, 0, 1);  // (1, 0, 0) goes to (0, -1, 0)
  EXPECT_EQ(t.GetLineText(), "3 16 0 -1 0 1 0 0 0 0 1 ");
}

TEST(Placement, AxisLengthDoesNotMatter) {
  TDATSubPart unit, longer;
  unit.Translate(3, 4, 5);
  longer.Translate(3, 4, 5);
  unit.RotateAboutAxis(37.5L, 0, 0, 1);
  longer.RotateAboutAxis(37.5L, 0, 0, 5);
  EXPECT_EQ(unit.GetLineText(), longer.GetLineText());
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(static_cast<double>(unit.Matrix.m[r][c] - longer.Matrix.m[r][c]), 0, 1e-17);
  }
}

TEST(Placement, RotationAboutNoAxisLeavesTheElement) {
  TDATSubPart e;
  e.Translate(1, 2, 3);
  const TDATMatrix before = e.Matrix;
  e.RotateAboutAxis(45, 0, 0, 0);
  EXPECT_EQ(e.Matrix, before);
}

TEST(Placement, LocalChoosesTheSideOfTheProduct) {
  TDATSubPart rotated;
  rotated.RotateAboutAxis(90, 0, 1, 0);
  const TDATMatrix move = Translation(10, 0, 0);

  TDATSubPart parent, local;
  parent.Matrix = rotated.Matrix;
  local.Matrix = rotated.Matrix;
  parent.ApplyMatrix(move, false);  // moves along the parent's x
  local.ApplyMatrix(move, true);    // moves along the element's own x
  EXPECT_EQ(parent.X(), 10);
  EXPECT_NE(parent.Matrix, local.Matrix);
  EXPECT_NEAR(static_cast<double>(local.Z()), 10, 1e-6);

  for (bool isLocal : {false, true}) {
    TDATSubPart a;
    a.Matrix = rotated.Matrix;
    a.ApplyMatrix(TDATMatrix::Identity(), isLocal);
    EXPECT_EQ(a.Matrix, rotated.Matrix);
    TDATSubPart b;
    b.ApplyMatrix(rotated.Matrix, isLocal);
    EXPECT_EQ(b.Matrix, rotated.Matrix);
  }
}

TEST(Placement, ApplyPlacementTakesTheValuesInLineOrder) {
  TDATSubPart e;
  e.ApplyPlacement({1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}, false);
  EXPECT_EQ(e.GetLineText(), "1 0 1 2 3 1 0 0 0 1 0 0 0 1  DUMMY.DAT");
  e.ApplyPlacement({0, 0, 0, 0, 0, 1, 0, 1, 0, -1, 0, 0}, false);
  EXPECT_EQ(e.GetLineText(), "1 0 3 2 -1 0 0 1 0 1 0 -1 0 0  DUMMY.DAT");
}

TEST(Placement, PointsLandOnThirtyTwoBitFloats) {
  TDATLine line;
  line.Translate(0.1L, 0, 0);
  EXPECT_EQ(line.Matrix.m[0][0], static_cast<Extended>(0.1f));
  EXPECT_EQ(line.GetLineText(), "2 0 0.1 0 0 0.1 0 0 ");
  // Every row moves, also those the line does not use.
  EXPECT_EQ(line.Matrix.m[3][0], static_cast<Extended>(0.1f));

  TDATTriangle t;
  t.SetLineText("3 16 1 2 3 0 0 0 0 0 0");
  t.Translate(1e-9L, 0, 0);
  EXPECT_EQ(t.Matrix.m[0][0], 1);  // 1 + 1e-9 is 1 as a float
  t.ApplyMatrix(Translation(10, 0, 0), true);  // Local does not matter for points
  EXPECT_EQ(t.GetLineText(), "3 16 11 2 3 10 0 0 10 0 0 ");
}

}  // namespace
}  // namespace pawnsmith
