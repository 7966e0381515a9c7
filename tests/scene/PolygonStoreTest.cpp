// A preview object's polygons: stored, read back, recoloured and removed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "scene/Scene.h"

namespace pawnsmith::scene {
namespace {

// Copies the span into a vector, because std::span has no equality operator and the tests compare
// whole point lists with EXPECT_EQ.
std::vector<Vec3> Points(std::span<const Vec3> points) { return {points.begin(), points.end()}; }

// Each test gets a fresh scene with one object and an empty store. The members are initialised in
// the order they stand: the scene, then the object made in it, then the reference to that object's
// polygons, so the order must not change.
class PolygonStoreFixture : public ::testing::Test {
protected:
  Scene scene;
  DummyCube& hip = scene.Root().AddChild<DummyCube>("Hip");
  PolygonStore& polygons = hip.Polygons();
};

TEST_F(PolygonStoreFixture, PolygonsReadBackAsTheyWereAdded) {
  // The coordinates, 20.5 and 10.25 included, are exact in binary, so the points can be compared
  // for equality without a tolerance.
  const std::vector<Vec3> quad = {{-20, 0, -10}, {20, 0, -10}, {20.5f, 4, 10}, {-20, 4, 10.25f}};
  EXPECT_EQ(polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 0);
  EXPECT_EQ(polygons.Add(4, "Color4", quad), 1);
  // Add returns the index of the new polygon. This tag lies far above the small colour numbers,
  // and the material name is the same number in decimal: 0x2FF0000 is 50266112.
  EXPECT_EQ(polygons.Add(0x2FF0000, "Color50266112", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}), 2);
  ASSERT_EQ(polygons.Count(), 3);

  const PolygonView first = polygons.At(0);
  EXPECT_EQ(Points(first.Points), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(first.MaterialName, "Color16");
  EXPECT_EQ(first.Tag, 16);
  EXPECT_TRUE(first.Visible);
  EXPECT_EQ(Points(polygons.At(1).Points), quad);
  EXPECT_EQ(polygons.At(1).MaterialName, "Color4");
  EXPECT_EQ(polygons.At(2).Tag, 0x2FF0000);

  // Hiding a polygon only turns its flag off; it keeps its index and can still be read.
  polygons.SetVisible(1, false);
  EXPECT_FALSE(polygons.At(1).Visible);
  // With three polygons the valid indices are 0 to 2, so both the first index past the end and a
  // negative one must throw.
  EXPECT_THROW(polygons.At(3), EListError);
  EXPECT_THROW(polygons.At(-1), EListError);
}

TEST_F(PolygonStoreFixture, ARecolourChangesOnlyThePolygonsOfTheSlotColour) {
  // Tag 16 stands at indices 0, 2 and 5, first and also between others, so a recolour that took a
  // contiguous run would be caught.
  const int tags[] = {16, 4, 16, 24, 0, 16, 15};
  for (const int tag : tags) polygons.Add(tag, "Color" + std::to_string(tag), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});

  // The return value is the number of polygons recoloured, here the three tagged 16.
  EXPECT_EQ(polygons.RecolorMainColor("Color14"), 3);
  for (int i = 0; i < polygons.Count(); ++i) {
    SCOPED_TRACE(i);
    const std::string expected = tags[i] == 16 ? "Color14" : "Color" + std::to_string(tags[i]);
    EXPECT_EQ(polygons.At(i).MaterialName, expected);
    EXPECT_EQ(polygons.At(i).Tag, tags[i]);  // the tag remembers the colour the polygon was built with
  }
  // Polygon 0 now carries Color14, so a second recolour finds it only if it goes by the tag and
  // not by the current material name.
  polygons.RecolorMainColor("Color1");
  EXPECT_EQ(polygons.At(0).MaterialName, "Color1");
  EXPECT_EQ(polygons.At(3).MaterialName, "Color24");
}

TEST_F(PolygonStoreFixture, RemovingAllPolygonsAlsoForgetsTheSlotColourOnes) {
  polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Clear must also empty the list of polygons that RecolorMainColor goes through. If index 0
  // stayed in it, the polygon tagged 2 added below, which takes index 0 again, would wrongly
  // become Color4.
  polygons.Clear();
  EXPECT_EQ(polygons.Count(), 0);
  EXPECT_TRUE(polygons.Points().empty());
  polygons.Add(2, "Color2", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(polygons.RecolorMainColor("Color4"), 0);
  EXPECT_EQ(polygons.At(0).MaterialName, "Color2");
}

TEST_F(PolygonStoreFixture, MaterialNamesAreHeldOnceForTheWholeScene) {
  auto& torso = scene.Root().AddChild<DummyCube>("Torso");
  // Two objects with 1000 polygons each use the same name, which must still take a single entry in
  // the scene's table.
  for (int i = 0; i < 1000; ++i) {
    polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    torso.Polygons().Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  }
  // The recolour adds the second name. It changes the ids in the torso's records and not the
  // shared entry for Color16, so the other object keeps its material.
  torso.Polygons().RecolorMainColor("Color4");
  EXPECT_EQ(scene.Names().Count(), 2);
  EXPECT_EQ(scene.Names().Name(polygons.Records()[999].Material), "Color16");
  EXPECT_EQ(scene.Names().Name(torso.Polygons().Records()[999].Material), "Color4");
}

TEST_F(PolygonStoreFixture, APolygonNeedsThreePoints) {
  // Two points are one short of the minimum, and the empty span covers the case of none. Both must
  // be refused before anything is stored, so the point list is checked as well as the count.
  const std::vector<Vec3> two = {{0, 0, 0}, {1, 1, 1}};
  EXPECT_THROW(polygons.Add(16, "Color16", two), Error);
  EXPECT_THROW(polygons.Add(16, "Color16", std::span<const Vec3>()), Error);
  EXPECT_EQ(polygons.Count(), 0);
  EXPECT_TRUE(polygons.Points().empty());
}

TEST_F(PolygonStoreFixture, EveryChangeOfThePolygonsIsReportedToTheView) {
  int reports = 0;
  // The listener stays registered as long as the subscription is held. Four changing calls give
  // four reports, and after Reset a further Add leaves the count at 4.
  Subscription subscription = scene.Subscribe([&] { ++reports; });
  polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  polygons.RecolorMainColor("Color4");
  polygons.SetMaterial(0, "Color5");
  polygons.Clear();
  EXPECT_EQ(reports, 4);
  subscription.Reset();
  polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(reports, 4);
}

TEST_F(PolygonStoreFixture, PolygonsAddedAtOnceAreThoseAddedOneByOne) {
  // The polygons added one by one go into a scene with a name table of its own, so the two stores
  // are compared by material name and not by id.
  Scene other;
  PolygonStore& single = other.Root().AddChild<DummyCube>("One").Polygons();
  const std::vector<std::array<float, 3>> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {6, 5, 5},
                                                    {6, 6, 5}, {5, 6, 5}, {-1, -2, -3}, {1, 2, 3}, {0, 0, 9}};
  const std::vector<std::pair<int, int>> tagsAndCounts = {{16, 3}, {4, 4}, {16, 3}};
  // A polygon already in the store makes the batch start at index 1 and not at 0, which shows
  // whether AddPolygons offsets its indices by what is there.
  polygons.Add(24, "Color24", {{9, 9, 9}, {8, 8, 8}, {7, 7, 7}});  // there before
  single.Add(24, "Color24", {{9, 9, 9}, {8, 8, 8}, {7, 7, 7}});
  std::vector<PolygonShape> shapes;
  std::size_t first = 0;
  for (const auto& [tag, count] : tagsAndCounts) {
    const std::string material = "Color" + std::to_string(tag);
    // A shape carries a material id and a point count but no start: shapes take their points in
    // turn. Counts 3, 4 and 3 use input points 0 to 2, 3 to 6 and 7 to 9, all ten.
    shapes.push_back({tag, polygons.InternMaterial(material), static_cast<std::uint16_t>(count)});
    std::vector<Vec3> nodes;
    for (int p = 0; p < count; ++p) nodes.push_back({points[first + p][0], points[first + p][1], points[first + p][2]});
    single.Add(tag, material, nodes);
    first += static_cast<std::size_t>(count);
  }
  polygons.AddPolygons(points, shapes);
  ASSERT_EQ(polygons.Count(), single.Count());
  for (int i = 0; i < polygons.Count(); ++i) {
    EXPECT_EQ(Points(polygons.At(i).Points), Points(single.At(i).Points)) << i;
    EXPECT_EQ(polygons.At(i).MaterialName, single.At(i).MaterialName) << i;
    EXPECT_EQ(polygons.At(i).Tag, single.At(i).Tag) << i;
    EXPECT_TRUE(polygons.At(i).Visible) << i;
  }
  // The two shapes tagged 16 are the first and third of the batch, so after the earlier polygon
  // they sit at 1 and 3.
  EXPECT_EQ(std::vector<std::uint32_t>(polygons.MainColorPolygons().begin(), polygons.MainColorPolygons().end()),
            (std::vector<std::uint32_t>{1, 3}));
}

TEST_F(PolygonStoreFixture, PolygonsAddedAtOnceAreOneChangeOfTheView) {
  int reports = 0;
  Subscription subscription = scene.Subscribe([&] { ++reports; });
  // The points are all zero, as only their number matters here: two triangles take six. Both
  // arrive in one call, so the listener is told once and not once per polygon.
  const std::vector<std::array<float, 3>> six(6);
  polygons.AddPolygons(six, std::vector<PolygonShape>{{16, 0, 3}, {4, 0, 3}});
  EXPECT_EQ(reports, 1);
}

TEST_F(PolygonStoreFixture, ShapesThatDoNotFitTheirPointsAddNothing) {
  // Eight points for every case. The first case's counts, 2 and 6, add up to 8, so only the
  // three-point minimum can refuse it; the others take 7 and 9.
  const std::vector<std::array<float, 3>> points(8);
  const struct {
    const char* What;
    std::vector<PolygonShape> Shapes;
  } cases[] = {
      {"a shape of two points", {{16, 0, 2}, {16, 0, 6}}},
      {"more points than shapes take", {{16, 0, 3}, {16, 0, 4}}},
      {"fewer points than shapes take", {{16, 0, 4}, {16, 0, 5}}},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(polygons.AddPolygons(points, c.Shapes), Error) << c.What;
    // All cases share one store, so a refused batch must leave neither polygons nor points, even
    // when its first shape was valid.
    EXPECT_EQ(polygons.Count(), 0) << c.What;
    EXPECT_TRUE(polygons.Points().empty()) << c.What;
  }
}

}  // namespace
}  // namespace pawnsmith::scene
