// A preview object's polygons: stored, read back, recoloured and removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "toolkit/scene/Scene.h"

namespace pawnsmith::scene {
namespace {

// A span has no equality operator, so the points are copied into a vector that EXPECT_EQ can
// compare.
std::vector<Vec3> Points(std::span<const Vec3> points) { return {points.begin(), points.end()}; }

// Each test gets a fresh scene with one empty polygon store. The members initialise in the order
// declared, so the scene must stay ahead of the object and the store that refer into it.
class PolygonStoreFixture : public ::testing::Test {
protected:
  Scene scene;
  DummyCube& hip = scene.Root().AddChild<DummyCube>("Hip");
  PolygonStore& polygons = hip.Polygons();
};

TEST_F(PolygonStoreFixture, PolygonsReadBackAsTheyWereAdded) {
  // The fractions 20.5 and 10.25 are exact in binary, so the points can be compared for equality
  // when read back.
  const std::vector<Vec3> quad = {{-20, 0, -10}, {20, 0, -10}, {20.5f, 4, 10}, {-20, 4, 10.25f}};
  EXPECT_EQ(polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 0);
  EXPECT_EQ(polygons.Add(4, "Color4", quad), 1);
  // Add returns the new polygon's index, here 2. The tag 0x2FF0000 is 50266112 in decimal, the
  // number in the name.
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

  polygons.SetVisible(1, false);
  EXPECT_FALSE(polygons.At(1).Visible);
  EXPECT_THROW(polygons.At(3), EListError);
  // With three polygons the valid indices are 0 to 2, so both the first index past the end and a
  // negative one must throw.
  EXPECT_THROW(polygons.At(-1), EListError);
}

TEST_F(PolygonStoreFixture, ARecolourChangesOnlyThePolygonsOfTheSlotColour) {
  const int tags[] = {16, 4, 16, 24, 0, 16, 15};
  for (const int tag : tags) polygons.Add(tag, "Color" + std::to_string(tag), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});

  // The result is the number of polygons recoloured: tag 16 stands at indices 0, 2 and 5, hence 3.
  EXPECT_EQ(polygons.RecolorMainColor("Color14"), 3);
  for (int i = 0; i < polygons.Count(); ++i) {
    SCOPED_TRACE(i);
    const std::string expected = tags[i] == 16 ? "Color14" : "Color" + std::to_string(tags[i]);
    EXPECT_EQ(polygons.At(i).MaterialName, expected);
    EXPECT_EQ(polygons.At(i).Tag, tags[i]);  // the tag remembers the colour the polygon was built with
  }
  // The polygons to recolour are found although their material is now Color14, so a second
  // recolour must not depend on the current material name.
  polygons.RecolorMainColor("Color1");
  EXPECT_EQ(polygons.At(0).MaterialName, "Color1");
  EXPECT_EQ(polygons.At(3).MaterialName, "Color24");
}

TEST_F(PolygonStoreFixture, RemovingAllPolygonsAlsoForgetsTheSlotColourOnes) {
  polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  polygons.Clear();
  EXPECT_EQ(polygons.Count(), 0);
  EXPECT_TRUE(polygons.Points().empty());
  // The new polygon takes index 0, which the removed slot-coloured one had. If Clear kept a record
  // of that index, the recolour below would change this polygon and return 1.
  polygons.Add(2, "Color2", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(polygons.RecolorMainColor("Color4"), 0);
  EXPECT_EQ(polygons.At(0).MaterialName, "Color2");
}

TEST_F(PolygonStoreFixture, MaterialNamesAreHeldOnceForTheWholeScene) {
  auto& torso = scene.Root().AddChild<DummyCube>("Torso");
  for (int i = 0; i < 1000; ++i) {
    polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    torso.Polygons().Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  }
  // Both stores share the name Color16, so recolouring one must point its records at another name
  // and not rename the shared entry. The 2000 polygons then need two names.
  torso.Polygons().RecolorMainColor("Color4");
  EXPECT_EQ(scene.Names().Count(), 2);
  EXPECT_EQ(scene.Names().Name(polygons.Records()[999].Material), "Color16");
  EXPECT_EQ(scene.Names().Name(torso.Polygons().Records()[999].Material), "Color4");
}

TEST_F(PolygonStoreFixture, APolygonNeedsThreePoints) {
  const std::vector<Vec3> two = {{0, 0, 0}, {1, 1, 1}};
  EXPECT_THROW(polygons.Add(16, "Color16", two), Error);
  EXPECT_THROW(polygons.Add(16, "Color16", std::span<const Vec3>()), Error);
  // A rejected Add leaves nothing behind, neither a record nor stray points.
  EXPECT_EQ(polygons.Count(), 0);
  EXPECT_TRUE(polygons.Points().empty());
}

TEST_F(PolygonStoreFixture, EveryChangeOfThePolygonsIsReportedToTheView) {
  int reports = 0;
  Subscription subscription = scene.Subscribe([&] { ++reports; });
  polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  polygons.RecolorMainColor("Color4");
  polygons.SetMaterial(0, "Color5");
  polygons.Clear();
  // One report for each of the four calls: add, recolour, set material and clear.
  EXPECT_EQ(reports, 4);
  // After the reset the next Add goes unreported, so the count stays at 4.
  subscription.Reset();
  polygons.Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(reports, 4);
}

}  // namespace
}  // namespace pawnsmith::scene
