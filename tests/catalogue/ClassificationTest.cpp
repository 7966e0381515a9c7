// Sorting a small fixture library: every family into its box, every kind of entry that is left
// out counted and offered nowhere, hand items and neckwear placed by their shape, and the
// colour names taken from LDConfig.ldr.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/generate/ColourNames.h"
#include "catalogue/generate/Generator.h"
#include "tests/catalogue/FixtureLibrary.h"

namespace pawnsmith {
namespace {

using catalogue::Family;
using catalogue::LeftOut;

struct ClassCase {
  test::FixturePart Part;
  std::optional<Family> Box;  // nothing: left out, or in a body section
  LeftOut Reason = LeftOut::None;
  std::optional<catalogue::BodySection> Body = std::nullopt;
};

const std::string Accessory = "0 !CATEGORY Minifig Accessory";
const std::string Headwear = "0 !CATEGORY Minifig Headwear";

const std::vector<ClassCase> Cases = {
    {{"3626BP01", "Minifig Head with Standard Grin Pattern", ""}, Family::Head},
    {{"973", "Minifig Torso", ""}, Family::Torso},
    {{"973C01", "Minifig Torso with Arms and Hands", ""}, std::nullopt, LeftOut::Assembly},
    {{"3815", "Minifig Hips", ""}, Family::Hips},
    {{"16709", "Minifig Hips and Legs Short with Stripe", ""}, Family::Hips},
    {{"10679", "Minifig Hips and Legs with Robotic Leg Right", ""}, std::nullopt, LeftOut::Assembly},
    // Worn over the hips, not in their place.
    {{"24087", "Minifigure Skirt Ruffled", "0 !CATEGORY Minifig Hipwear"}, std::nullopt, LeftOut::None,
     catalogue::BodySection::HipAccessory},
    {{"3817", "Minifig Leg Left", ""}, Family::LeftLeg},
    {{"3816", "Minifig Leg Right", ""}, Family::RightLeg},
    {{"6120", "Minifig Ski  4L with Hinge", "0 !CATEGORY Minifig Footwear"}, Family::Shoe},
    {{"2524", "Minifig Backpack Non-Opening", "0 !CATEGORY Minifig Neckwear"}, Family::Neck},
    {{"3624", "Minifig Police Hat", Headwear}, Family::Hat},
    // 2447 has reviewed attachment data; a visor without any cannot be placed.
    {{"2447", "Minifig Helmet Visor", Headwear}, Family::HatAccessory},
    {{"10908", "Minifig Helmet Visor Iron Man", Headwear}, std::nullopt, LeftOut::AccessoryWithoutData},
    {{"3847", "Minifig Sword Shortsword", Accessory}, Family::Tool},
    {{"3820", "Minifig Hand", ""}, std::nullopt, LeftOut::None, catalogue::BodySection::Hand},
    {{"3819PX1", "Minifig Arm Left with Yellow Stripe", ""}, std::nullopt, LeftOut::None,
     catalogue::BodySection::LeftArm},
    {{"3818", "Minifig Arm Right", ""}, std::nullopt, LeftOut::None, catalogue::BodySection::RightArm},
    {{"2531", "Minifig Hand Hook", ""}, std::nullopt, LeftOut::None, catalogue::BodySection::Hand},
    {{"27145", "Minifig Utility Belt", "0 !CATEGORY Minifig Hipwear"}, std::nullopt, LeftOut::None,
     catalogue::BodySection::HipAccessory},
    // One part for both sides, or an arm that carries its own hand: not yet a choice.
    {{"6265", "Minifig Skeleton Arm", ""}, std::nullopt, LeftOut::BodyPart},
    {{"43369", "Minifig Arm Left with Integral Hand", ""}, std::nullopt, LeftOut::BodyPart},
    {{"51723", "Minifig Handlebars", ""}, Family::Tool},
    {{"2495", "Minifig Hand Truck", ""}, std::nullopt, LeftOut::BodyPart},
    {{"983", "~Moved to 3820", ""}, std::nullopt, LeftOut::Moved},
    {{"3626A", "~Minifig Head Obsolete", ""}, std::nullopt, LeftOut::Obsolete},
    {{"82359", "=Minifig Head with Skull", "0 !LDRAW_ORG Part Alias UPDATE 2012-01"}, std::nullopt,
     LeftOut::Alias},
    {{"979", "_Minifig Standing (Complete)", ""}, std::nullopt, LeftOut::PhysicalColour},
    {{"5001", "|Minifig Torso Helper", ""}, std::nullopt, LeftOut::Hidden},
    {{"973S01", "Sticker Minifig Torso with Badge", ""}, std::nullopt, LeftOut::Sticker},
    {{"3001", "Brick  2 x  4", "0 !CATEGORY Brick"}, std::nullopt, LeftOut::NotMinifig},
    {{"9999", "Minifig Head Only Listed", "", false}, std::nullopt, LeftOut::MissingFile},
    // Assemblies whose titles set their words off with commas.
    {{"12896", "Minifig Torso with Arms, Right Hand and Left Baseball Glove", ""}, std::nullopt, LeftOut::Assembly},
    {{"73200-F2", "Minifig Hips and Legs, Sitting", ""}, std::nullopt, LeftOut::Assembly},
    // Pieces of other parts, beside parts whose title names such a piece as a feature.
    {{"U9545", "Minifig Helmet Large Square - Side Extensions", Headwear}, std::nullopt, LeftOut::SubPart},
    {{"15392", "Minifig Gun Shooting Blaster Trigger", Accessory}, std::nullopt, LeftOut::SubPart},
    {{"30104K02", "Minifig Chain Link for Chain  6L and 17L", Accessory}, std::nullopt, LeftOut::SubPart},
    {{"63585", "Minifig Helmet Floodlight for SW Clone Trooper Helmet", Headwear}, std::nullopt, LeftOut::SubPart},
    {{"53451", "Minifig Helmet Viking Horn", Accessory}, std::nullopt, LeftOut::SubPart},
    {{"15391C01", "Minifig Gun Shooting Blaster with Dark Bluish Grey Trigger", Accessory}, Family::Tool},
    {{"93222", "Minifig Tool Fishing Rod  8L Clip at End", Accessory}, Family::Tool},
    {{"15864C01", "Minifig Helmet Large Square with Side Extensions", Headwear}, Family::Hat},
    // Sprues, stands, seats and boards.
    {{"40359C01", "Minifig Keys on Sprue", Accessory}, std::nullopt, LeftOut::Sprue},
    {{"2599A", "Minifig Flippers Thin on Sprue", "0 !CATEGORY Minifig Footwear"}, std::nullopt, LeftOut::Sprue},
    {{"30488", "Minifig Stand", Accessory}, std::nullopt, LeftOut::Stand},
    {{"4079", "Minifig Seat  2 x  2", Accessory}, std::nullopt, LeftOut::Stand},
    {{"6075", "Minifig Surf Board  2 x 10", Accessory}, std::nullopt, LeftOut::Stand},
    // Other builds: their body parts one by one, their whole figures left out.
    {{"30375CS0", "Minifig Mechanical SW Battle Droid (Shortcut)", ""}, std::nullopt, LeftOut::BodyPart},
    {{"24581", "Minifig Baby Head", ""}, Family::Head},
    {{"30529", "Minifig Martian Head with Clip", ""}, Family::Head},
    {{"30530", "Minifig Martian Legs", ""}, Family::Hips},
    {{"60115", "Minifig Skeleton Torso with Shoulder Rods", "3 16 -10 -12 0 10 0 0 0 50 0"}, Family::Torso},
    {{"30375", "Minifig Mechanical Torso", "3 16 -10 -38 0 10 0 0 0 5 0"}, std::nullopt, LeftOut::BodyPart},
    {{"2532", "Minifig Leg Wooden", ""}, Family::LeftLeg},
    // Bars a hand holds, of another category than the minifigure's.
    {{"30374", "Bar  4L Lightsaber Blade", "0 !CATEGORY Bar"}, Family::Tool},
    {{"87994", "Bar  3L", "0 !CATEGORY Bar"}, Family::Tool},
    {{"4095", "Bar  6.6L with Stop", "0 !CATEGORY Bar"}, Family::Tool},
    {{"48729A", "Bar  1.5L with Clip without Hole in Shaft", "0 !CATEGORY Bar"}, std::nullopt, LeftOut::NotMinifig},
    // A part neither title nor category shows, offered by the reviewed list.
    {{"87695", "Animal Cattlehorns", ""}, Family::Tool},
    // A hat among the figure accessories, a formed cape among the sheet fabric; the flat sheet
    // and a neckwear cape lying flat are left out.
    {{"41944", "Minifig Hat Pillbox with Flower", "0 !CATEGORY Figure Accessory"}, Family::Hat},
    {{"20551C01", "Minifig Cape Cloth High Rounded Collar (Formed)", "0 !CATEGORY Sheet Fabric"}, Family::Neck},
    {{"20551", "Minifig Cape Cloth High Rounded Collar", "0 !CATEGORY Sheet Fabric"}, std::nullopt, LeftOut::NotMinifig},
    {{"38301", "Minifig Cape Cloth Scalloped  6 Points", "0 !CATEGORY Minifig Neckwear\n3 16 -10 0 0 10 0 0 0 -0.3 20"},
     std::nullopt, LeftOut::Unformed},
    {{"38301C01", "Minifig Cape Cloth Scalloped  6 Points (Formed)",
      "0 !CATEGORY Minifig Neckwear\n3 16 -10 0 0 10 0 0 0 30 20"}, Family::Neck},
};

std::vector<test::FixturePart> Parts(const std::vector<ClassCase>& cases) {
  std::vector<test::FixturePart> parts;
  for (const ClassCase& c : cases) parts.push_back(c.Part);
  return parts;
}

const catalogue::CatalogueEntry* Find(const catalogue::GeneratedCatalogue& generated, Family family,
                                      const std::string& key) {
  for (const auto& entry : generated.Sections[static_cast<std::size_t>(family)])
    if (entry.Key == key) return &entry;
  return nullptr;
}

catalogue::GeneratedCatalogue Build(const test::FixtureLibrary& fixture) {
  catalogue::LibraryFiles library(fixture.Folder());
  return catalogue::BuildCatalogue(library);
}

TEST(Classification, EachPartGoesIntoItsBoxOrIsLeftOutForItsReason) {
  const test::FixtureLibrary fixture(Parts(Cases));
  const catalogue::GeneratedCatalogue generated = Build(fixture);
  std::map<LeftOut, int> expectedCounts;
  for (const ClassCase& c : Cases) {
    for (int f = 0; f < catalogue::FamilyCount; ++f) {
      const bool found = Find(generated, static_cast<Family>(f), c.Part.Key) != nullptr;
      EXPECT_EQ(found, c.Box == static_cast<Family>(f))
          << c.Part.Key << " \"" << c.Part.Description << "\" in ["
          << catalogue::FamilySection(static_cast<Family>(f)) << "]";
    }
    if (!c.Box && !c.Body) ++expectedCounts[c.Reason];
    for (int s = 0; s < catalogue::BodySectionCount; ++s) {
      const auto& keys = generated.BodyParts[static_cast<std::size_t>(s)];
      const bool found = std::find(keys.begin(), keys.end(), c.Part.Key) != keys.end();
      EXPECT_EQ(found, c.Body == static_cast<catalogue::BodySection>(s)) << c.Part.Key << " in body section " << s;
    }
  }
  for (int r = 1; r < catalogue::LeftOutCount; ++r)
    EXPECT_EQ(generated.LeftOutCounts[static_cast<std::size_t>(r)], expectedCounts[static_cast<LeftOut>(r)])
        << catalogue::LeftOutText(static_cast<LeftOut>(r));
}

TEST(Classification, AFileNameListedTwiceIsOfferedOnce) {
  const test::FixtureLibrary fixture({{"973", "Minifig Torso", ""}, {"973", "Minifig Torso", ""}});
  EXPECT_EQ(Build(fixture).Sections[static_cast<std::size_t>(Family::Torso)].size(), 1u);
}

// Hand items and neckwear with the instruction worked out by hand from their shape. A bar is
// 4-4cyli scaled to radius 4; the quad stands for the rest of the part (its head or blade).
struct PlacementCase {
  const char* Name;
  test::FixturePart Part;
  Family Box;
  std::string Value;
  catalogue::Origin From;
};

const std::vector<PlacementCase> PlacementCases = {
    // Bar from y 0 down to 20, blade above: held at its lower end, whose point y 20 goes to
    // the bottom of the hand (12 below the grip).
    {"upright handle",
     {"70001", "Minifig Tool Upright", Accessory + "\n1 16 0 0 0 4 0 0 0 20 0 0 0 4 4-4cyli.dat\n"
                                                    "4 16 -2 -30 0 2 -30 0 2 -10 0 -2 -10 0"},
     Family::Tool, "t,0,-8,0", catalogue::Origin::Derived},
    // The same, blade below: turned upside down about X, still held at the end away from it.
    {"hanging handle",
     {"70002", "Minifig Tool Hanging", Accessory + "\n1 16 0 0 0 4 0 0 0 20 0 0 0 4 4-4cyli.dat\n"
                                                    "4 16 -2 50 0 2 50 0 2 30 0 -2 30 0"},
     Family::Tool, "x,180,t,0,12,0", catalogue::Origin::Derived},
    // A short bar along X from 0 to 10, the bulk beyond x 10: turned by Rz(-90) so that its
    // x 0 end points down, its middle (5, 0, 0) then at (0, -5, 0) goes to the hole's middle.
    {"short side bar",
     {"70003", "Minifig Tool Sideways", Accessory + "\n1 16 0 0 0 0 10 0 4 0 0 0 0 4 4-4cyli.dat\n"
                                                     "4 16 20 -1 0 30 -1 0 30 1 0 20 1 0"},
     Family::Tool, "z,90,t,0,11.5,0", catalogue::Origin::Derived},
    // A cylinder of radius 6 is no bar.
    {"no bar",
     {"70004", "Minifig Tool Thick", Accessory + "\n1 16 0 0 0 6 0 0 0 20 0 0 0 6 4-4cyli.dat"},
     Family::Tool, "t,0,0,0", catalogue::Origin::Convention},
    // Reviewed data wins over the shape (3846 is turned by eye in catalogue/Overrides.ini).
    {"reviewed",
     {"3846", "Minifig Shield Triangular", Accessory + "\n1 16 0 0 0 4 0 0 0 20 0 0 0 4 4-4cyli.dat"},
     Family::Tool, "ry,-90,t,0,0,0", catalogue::Origin::Reviewed},
    // A ring 3 LDU high under the head's rim lifts the head by 3.
    {"collar",
     {"70005", "Minifig Collar", "0 !CATEGORY Minifig Neckwear\n4 16 -6 -3 -1 6 -3 -1 6 -3 1 -6 -3 1"},
     Family::Neck, "tn,0,-44,0,th,0,-3,0", catalogue::Origin::Derived},
    // Nothing above the torso's top under the rim (the part hangs down the back): no lift.
    {"cape",
     {"70006", "Minifig Cape", "0 !CATEGORY Minifig Neckwear\n4 16 -6 0 5 6 0 5 6 30 5 -6 30 5"},
     Family::Neck, "tn,0,-44,0", catalogue::Origin::Derived},
};

TEST(Placement, HandItemsAndNeckwearArePlacedByTheirShape) {
  for (const PlacementCase& c : PlacementCases) {
    const test::FixtureLibrary fixture({c.Part});
    const catalogue::GeneratedCatalogue generated = Build(fixture);
    const catalogue::CatalogueEntry* entry = Find(generated, c.Box, c.Part.Key);
    ASSERT_NE(entry, nullptr) << c.Name;
    EXPECT_EQ(entry->Value, c.Value) << c.Name;
    EXPECT_EQ(entry->From, c.From) << c.Name;
  }
}

TEST(ColourNames, ComeFromLDConfigInItsOrderForTheColoursThePreviewDraws) {
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "Black"}, {14, "Yellow"}, {86, "Medium Brown (86)"}, {370, "Medium Brown (370)"},
      {47, "Trans Clear"}};
  EXPECT_EQ(catalogue::ColourNames(test::FixtureColours), expected);
}

// The hips and legs a new figure wears (970, 971, 972) moved to parts that a library may keep only
// as obsolete; those are offered all the same, in their boxes, so that the boxes can show what the
// figure wears. Other obsolete parts stay out, and without the stub nothing leads to them.
TEST(Classification, ThePartsANewFigureWearsAreOfferedWhereTheLibraryMovedThem) {
  const std::vector<test::FixturePart> obsolete = {
      {"3815", "~Minifig Hips (Obsolete)", ""},
      {"3817", "~Minifig Leg Left (Obsolete)", ""},
      {"3818", "~Minifig Arm Left (Obsolete)", ""},
  };
  std::vector<test::FixturePart> withStubs = obsolete;
  withStubs.push_back({"970", "~Moved to 3815", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3815.dat"});
  withStubs.push_back({"972", "~Moved to 3817", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3817.dat"});

  const catalogue::GeneratedCatalogue moved = Build(test::FixtureLibrary(withStubs));
  EXPECT_NE(Find(moved, Family::Hips, "3815"), nullptr);
  EXPECT_NE(Find(moved, Family::LeftLeg, "3817"), nullptr);
  for (int f = 0; f < catalogue::FamilyCount; ++f)
    EXPECT_EQ(Find(moved, static_cast<Family>(f), "3818"), nullptr) << catalogue::FamilySection(static_cast<Family>(f));
  EXPECT_EQ(moved.LeftOutCounts[static_cast<std::size_t>(LeftOut::Obsolete)], 1);

  const catalogue::GeneratedCatalogue unmoved = Build(test::FixtureLibrary(obsolete));
  EXPECT_EQ(Find(unmoved, Family::Hips, "3815"), nullptr);
  EXPECT_EQ(unmoved.LeftOutCounts[static_cast<std::size_t>(LeftOut::Obsolete)], 3);
}

}  // namespace
}  // namespace pawnsmith
