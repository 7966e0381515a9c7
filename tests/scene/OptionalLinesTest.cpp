// The side test of optional lines through a plain perspective (the eye at the origin looking
// down -Z, the screen at distance 1): lines the view shows and those it does not, points at or
// behind the eye, the object's transform applied before the view's, and stores of the wrong
// shape refused with a message.
#include <gtest/gtest.h>

#include <vector>

#include "base/Errors.h"
#include "scene/DummyCube.h"
#include "scene/OptionalLines.h"
#include "scene/Scene.h"

namespace pawnsmith::scene {
namespace {

// Clip coordinates (x, y, z, -z): on screen a point lands at (x, y) / -z.
Matrix4 Perspective() {
  Matrix4 m = Matrix4::Identity();
  m(2, 3) = -1;
  m(3, 3) = 0;
  return m;
}

Matrix4 MirrorX() {
  Matrix4 m = Matrix4::Identity();
  m(0, 0) = -1;
  return m;
}

TEST(OptionalLines, ShownOnlyWhereBothControlPointsLieOnOneSideOnScreen) {
  struct Case {
    const char* name;
    std::vector<Vec3> points;  // ends, then control points
    bool shown;
  };
  // A line across the view at depth 10, unless the case says otherwise.
  const Vec3 a{-1, 0, -10}, b{1, 0, -10};
  const Case cases[] = {
      {"both above", {a, b, {0, 1, -10}, {3, 2, -10}}, true},
      {"both below, at other depths", {a, b, {0, -1, -5}, {0, -1, -50}}, true},
      {"one above, one below", {a, b, {0, 1, -10}, {0, -1, -10}}, false},
      {"one on the line", {a, b, {5, 0, -10}, {0, 1, -10}}, false},
      // Higher than the line, but so far beyond it that it appears nearer the horizon, below it.
      {"one above in space, below on screen", {{-1, 1, -10}, {1, 1, -10}, {0, 2, -10}, {0, 1.5f, -100}}, false},
      {"a control point behind the eye", {a, b, {0, 1, -10}, {0, -1, 10}}, false},
      {"an end at the eye", {{0, 0, 0}, b, {0, 1, -10}, {0, 2, -10}}, false},
  };
  Scene scene;
  auto& object = scene.Root().AddChild<DummyCube>("Lines");
  for (const Case& c : cases) object.OptionalLines().Add(24, "Color24", c.points);
  for (const Matrix4& objectToWorld : {Matrix4::Identity(), MirrorX()}) {
    // Mirroring across the view's vertical axis keeps which side of a level line a point is on.
    std::vector<std::uint32_t> shown;
    SelectShownOptionalLines(object.OptionalLines(), objectToWorld * Perspective(), shown);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < std::size(cases); ++i)
      if (cases[i].shown) expected.push_back(i);
    EXPECT_EQ(shown, expected);
    for (std::uint32_t i : shown) EXPECT_TRUE(cases[i].shown) << cases[i].name;
  }
}

TEST(OptionalLines, AStoreOfTwoPointLinesOrAShortLineIsRefused) {
  Scene scene;
  auto& object = scene.Root().AddChild<DummyCube>("Lines");
  std::vector<std::uint32_t> shown;
  EXPECT_THROW(SelectShownOptionalLines(object.Edges(), Perspective(), shown), Error);
  try {
    object.OptionalLines().Add(24, "Color24", std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}});
    FAIL() << "two points taken for an optional line";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "1 line takes 4 points, not 2");
  }
  EXPECT_EQ(object.OptionalLines().Count(), 0);
}

}  // namespace
}  // namespace pawnsmith::scene
