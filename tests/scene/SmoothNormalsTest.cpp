// Smooth vertex normals against shapes whose true normals geometry gives: a curved surface
// shades round, a crease stays sharp, an edge line keeps a shallow fold sharp, and polygons that
// wind either way still smooth together. Also: they are made once, not per request.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "scene/Scene.h"
#include "scene/SmoothNormals.h"

namespace pawnsmith::scene {
namespace {

constexpr float kTolerance = 1e-4f;

// A prism of `sides` faces round the Y axis, radius 10, from y 0 to 10; every other face wound
// the other way when `alternate`.
void AddPrism(DummyCube& object, int sides, bool alternate = false) {
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    const float b = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p{10 * std::cos(a), 0, 10 * std::sin(a)}, q{10 * std::cos(b), 0, 10 * std::sin(b)};
    const Vec3 pt{p.X, 10, p.Z}, qt{q.X, 10, q.Z};
    if (alternate && i % 2)
      object.Polygons().Add(16, "Color16", {p, pt, qt, q});
    else
      object.Polygons().Add(16, "Color16", {p, q, qt, pt});
  }
}

// The angle in degrees between a normal and the outward direction from the axis at a point.
float AngleFromRadial(const Vec3& normal, const Vec3& point) {
  const Vec3 radial = Normalized({point.X, 0, point.Z});
  return std::acos(std::clamp(std::abs(Dot(normal, radial)), 0.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

class SmoothNormalsTest : public ::testing::Test {
protected:
  Scene scene;
  DummyCube& object = scene.Root().AddChild<DummyCube>("Part");
};

TEST_F(SmoothNormalsTest, ACurvedSurfaceGetsTheNormalsOfTheTrueCylinder) {
  struct Case {
    const char* name;
    int sides;
    bool alternate;
    float maxDegreesFromRadial;
  };
  // 24 sides turn 15 degrees from face to face: smoothed, each corner's normal is radial. A
  // hexagon turns 60: a crease, each corner keeps its face's normal, 30 degrees off radial.
  // (0.1 degree: the float arc cosine near 1.)
  const Case cases[] = {{"24 sides", 24, false, 0.1f},
                        {"24 sides wound either way", 24, true, 0.1f},
                        {"hexagon", 6, false, 30.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    object.Polygons().Clear();
    AddPrism(object, c.sides, c.alternate);
    const auto normals = object.SmoothNormals();
    const auto points = object.Polygons().Points();
    ASSERT_EQ(normals.size(), points.size());
    float worst = 0, least = 90;
    for (std::size_t i = 0; i < points.size(); ++i) {
      worst = std::max(worst, AngleFromRadial(normals[i], points[i]));
      least = std::min(least, AngleFromRadial(normals[i], points[i]));
      EXPECT_NEAR(Length(normals[i]), 1, kTolerance);
    }
    EXPECT_LE(worst, c.maxDegreesFromRadial);
    if (c.sides == 6) {
      EXPECT_GT(least, 29.9f);  // nothing smoothed across the crease
    }
  }
}

TEST_F(SmoothNormalsTest, EachNormalStaysOnItsOwnPolygonsSide) {
  AddPrism(object, 24, true);
  const auto normals = object.SmoothNormals();
  const auto records = object.Polygons().Records();
  const auto points = object.Polygons().Points();
  for (const PolygonRecord& r : records) {
    const Vec3 face = PolygonNormal(points.subspan(r.FirstPoint, r.PointCount));
    for (std::uint32_t k = 0; k < r.PointCount; ++k) EXPECT_GT(Dot(face, normals[r.FirstPoint + k]), 0.9f);
  }
}

TEST_F(SmoothNormalsTest, AnEdgeLineKeepsAShallowFoldSharp) {
  // Two squares meeting along x = 0 with a 20-degree fold: smooth without a line there, sharp
  // with one.
  const float rise = 10 * std::tan(20 * std::numbers::pi_v<float> / 180);
  object.Polygons().Add(16, "Color16", {{-10, 0, 0}, {0, 0, 0}, {0, 0, 10}, {-10, 0, 10}});
  object.Polygons().Add(16, "Color16", {{0, 0, 0}, {10, -rise, 0}, {10, -rise, 10}, {0, 0, 10}});
  const auto foldNormal = [&] { return object.SmoothNormals()[1]; };  // the first square at x = 0
  const Vec3 flat = PolygonNormal(object.Polygons().At(0).Points);
  EXPECT_LT(Dot(foldNormal(), flat), 0.999f);  // bent towards the other square

  object.Edges().Add(24, "Color24", {0, 0, 0}, {0, 0, 10});
  EXPECT_NEAR(Dot(foldNormal(), flat), 1, kTolerance);
  // A line elsewhere does not part them.
  object.Edges().Clear();
  object.Edges().Add(24, "Color24", {-10, 0, 0}, {-10, 0, 10});
  EXPECT_LT(Dot(foldNormal(), flat), 0.999f);
}

TEST_F(SmoothNormalsTest, TheNormalsAreMadeOnceUntilTheGeometryChanges) {
  AddPrism(object, 24);
  const Vec3* first = object.SmoothNormals().data();
  object.Polygons().RecolorMainColor("Color4");
  EXPECT_EQ(object.SmoothNormals().data(), first);
  AddPrism(object, 6);
  EXPECT_EQ(object.SmoothNormals().size(), object.Polygons().Points().size());
}

}  // namespace
}  // namespace pawnsmith::scene
