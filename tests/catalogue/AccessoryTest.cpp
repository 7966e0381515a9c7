// Headgear accessories placed by their shape: plume holes, plume pins and visor hinges read
// from small fixture parts; the generated file takes them and falls back on the reviewed data;
// on the library, what the shape gives agrees with the reviewed starter data, and every
// accessory placed by the figure meets each headgear of its family at the hole or hinge.
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/generate/Attachment.h"
#include "catalogue/generate/Generator.h"
#include "catalogue/generate/HingeFit.h"
#include "catalogue/generate/LibraryFiles.h"
#include "catalogue/generate/Overrides.h"
#include "catalogue/generate/TextWords.h"
#include "figure/DATMinifig.h"
#include "figure/PoseAngles.h"
#include "ldraw/LDrawText.h"
#include "tests/catalogue/FixtureLibrary.h"
#include "tests/catalogue/ShippedCatalogue.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

using catalogue::Vec3;

const std::string Headwear = "0 !CATEGORY Minifig Headwear\n";
// A pin hole of radius 2 with its mouth at (0,-10,-12) and the ring around the mouth.
const std::string RingedHole =
    "1 16 0 -10 -12 2 0 0 0 4 0 0 0 2 4-4cyli.dat\n1 16 0 -10 -12 2 0 0 0 1 0 0 0 2 4-4ring1.dat\n";
// A roof over that hole: the hole is blind.
const std::string RoofOverHole = "4 16 -3 -14 -15 3 -14 -15 3 -14 -9 -3 -14 -9\n";
const std::string HigherBareHole = "1 16 0 -16 0 2 0 0 0 4 0 0 0 2 4-4cyli.dat\n";
// Sphere caps of radius 1.5 left and right on the axis through (0,6.5,0), pointing inwards.
const std::string SphereHinge =
    "1 16 -14.5 6.5 0 0 1.5 0 -1.5 0 0 0 0 1.5 4-8sphe.dat\n1 16 14.5 6.5 0 0 -1.5 0 1.5 0 0 0 0 1.5 4-8sphe.dat\n";
const std::string LeftSphereOnly = "1 16 -14.5 6.5 0 0 1.5 0 -1.5 0 0 0 0 1.5 4-8sphe.dat\n";
// Holes of radius 2 through both sides at (0,2,1): no bump, dimple or pin end.
const std::string SideHoles =
    "1 16 -16 2 1 0 2 0 -2 0 0 0 0 2 4-4cyli.dat\n1 16 16 2 1 0 -2 0 2 0 0 0 0 2 4-4cyli.dat\n";
// A plume's pin of radius 2 hanging from (0,0,0), under the plume that covers it.
const std::string Pin = "1 16 0 0 0 2 0 0 0 4 0 0 0 2 4-4cyli.dat\n3 16 -5 -1 -5 5 -1 -5 0 -1 5\n";
const std::string HigherPin = "1 16 0 -8 0 2 0 0 0 4 0 0 0 2 4-4cyli.dat\n";

// The fixture with the primitives the features are drawn with; each draws a face off its
// axis, so that it covers no hole.
struct AttachmentFixture {
  explicit AttachmentFixture(const std::vector<test::FixturePart>& parts) : library(parts) {
    for (const char* name : {"4-4ring1.dat", "4-8sphe.dat"})
      test::WriteTextFile(library.Path() / "p" / name, "0 Round primitive\n3 16 1 0 0 1.5 0 0 1 0 0.5\n");
  }
  test::FixtureLibrary library;
};

TEST(AccessoryShape, HolesPinsAndHingesGiveTheAttachment) {
  struct Case {
    std::string Name, Body;
    std::string Headgear, Accessory;  // the values as headgear and as accessory; "" for none
  };
  const std::vector<Case> cases = {
      {"an open ringed hole", RingedHole, "f,0,-10,-12", ""},
      // Covered above, the wall is a blind hole on headgear and a pin under an accessory.
      {"a roofed hole is blind", RingedHole + RoofOverHole, "", "f,0,-10,-12"},
      {"a ringed hole before a higher bare one", HigherBareHole + RingedHole, "f,0,-10,-12", ""},
      {"the higher of two bare holes", HigherBareHole + "1 16 5 -10 0 2 0 0 0 4 0 0 0 2 4-4cyli.dat\n",
       "f,0,-16,0", ""},
      {"a hole before a hinge", SphereHinge + RingedHole, "f,0,-10,-12", "v,6.5,0"},
      {"sphere caps on both sides", SphereHinge, "v,6.5,0", "v,6.5,0"},
      {"a sphere cap on one side only", LeftSphereOnly, "", ""},
      {"holes alone at the sides", SideHoles, "", "v,2,1"},
      {"a pin", Pin, "", "f,0,0,0"},
      // The upper pin is open above: on headgear it reads as a hole.
      {"the lowest of two pins", HigherPin + Pin, "f,0,-8,0", "f,0,0,0"},
      {"a visor's hinge before its pin", Pin + SphereHinge, "v,6.5,0", "v,6.5,0"},
  };
  std::vector<test::FixturePart> parts;
  for (std::size_t i = 0; i < cases.size(); ++i)
    parts.push_back({std::to_string(91000 + i), "Minifig Helmet Fixture", cases[i].Body});
  AttachmentFixture fixture(parts);
  catalogue::LibraryFiles library(fixture.library.Folder());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const catalogue::AttachmentShape shape =
        catalogue::ReadAttachmentShape(library, std::to_string(91000 + i) + ".dat");
    EXPECT_EQ(catalogue::HeadgearAttachment(shape), cases[i].Headgear) << cases[i].Name;
    EXPECT_EQ(catalogue::AccessoryAttachment(shape), cases[i].Accessory) << cases[i].Name;
  }
}

std::string Line(const std::string& text, const std::string& key) {
  const std::size_t at = text.find("\r\n" + key + "=");
  if (at == std::string::npos) return {};
  const std::size_t start = at + 2 + key.size() + 1;
  return text.substr(start, text.find("\r\n", start) - start);
}

TEST(AccessoryShape, TheGeneratedFilePlacesByShapeAndLeavesOutWhatCannotBePlaced) {
  AttachmentFixture fixture({
      {"92001", "Minifig Helmet Fixture with Dimples", Headwear + SphereHinge},
      {"92002", "Minifig Hat Fixture with Plume Hole", Headwear + RingedHole},
      {"92003", "Minifig Hat Fixture Plain", Headwear + RoofOverHole},
      {"92004", "Minifig Helmet Visor Fixture", Headwear + SphereHinge},
      {"92005", "Minifig Plume Fixture", Headwear + Pin},
      {"92006", "Minifig Helmet Visor Fixture Without Hinge", Headwear + RoofOverHole},
      // An assembly of a helmet with its visor wears its accessory already.
      {"92007", "Minifig Helmet Fixture with Visor",
       Headwear + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 92001.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 92004.dat"},
      // A headgear that does not look like an accessory stays headgear, pin or not.
      {"92008", "Minifig Hat Fixture with Pin", Headwear + Pin},
  });
  const std::string text = catalogue::GenerateMiniPart(fixture.library.Folder());
  EXPECT_EQ(Line(text, "92001"), "v,6.5,0");
  EXPECT_EQ(Line(text, "92002"), "f,0,-10,-12");
  EXPECT_EQ(Line(text, "92003"), "Y");
  EXPECT_EQ(Line(text, "92004"), "v,6.5,0");
  EXPECT_EQ(Line(text, "92005"), "f,0,0,0");
  EXPECT_EQ(Line(text, "92006"), "") << "a visor without attachment data is offered nowhere";
  EXPECT_EQ(Line(text, "92007"), "Y");
  EXPECT_EQ(Line(text, "92008"), "Y");
  EXPECT_NE(text.find(";   1 headgear accessories without attachment data\r\n"), std::string::npos);
  // Each in its own section: the headgear, then the accessories.
  EXPECT_GT(text.find("\r\n92001="), text.find("[Hats]"));
  EXPECT_LT(text.find("\r\n92001="), text.find("[Hat Accessories]"));
  EXPECT_GT(text.find("\r\n92004="), text.find("[Hat Accessories]"));
}

std::vector<long double> Numbers(const std::string& value) {
  std::vector<long double> numbers;
  std::istringstream words(value.substr(value.find(',') + 1));
  std::string word;
  while (std::getline(words, word, ',')) numbers.push_back(std::stold(word));
  return numbers;
}

// The reviewed starter data is the independent reference: where the shape shows an attachment,
// it has the reviewed family and point.
TEST(AccessoryShape, WhatTheShapeShowsAgreesWithTheReviewedData) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  constexpr long double Close = 0.01L;  // the reviewed data has two decimals
  catalogue::LibraryFiles library(test::SharedLDrawLibrary().string());
  int agreeing = 0;
  std::string unseen;
  for (const auto& [section, asHeadgear] : {std::pair{"Hat Fallbacks", true}, std::pair{"Hat Accessory Fallbacks", false}}) {
    for (const IniLine& line : catalogue::Overrides().SectionLines(section)) {
      if (!line.IsEntry) continue;
      const catalogue::AttachmentShape shape = catalogue::ReadAttachmentShape(library, line.Key + ".dat");
      const std::string shown = asHeadgear ? catalogue::HeadgearAttachment(shape) : catalogue::AccessoryAttachment(shape);
      if (shown.empty()) {
        unseen += " " + line.Key;
        continue;
      }
      ASSERT_EQ(shown[0], line.Value[0]) << line.Key << ": the shape gives " << shown << ", the review " << line.Value;
      const std::vector<long double> got = Numbers(shown), reviewed = Numbers(line.Value);
      ASSERT_EQ(got.size(), reviewed.size()) << line.Key;
      for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(static_cast<double>(got[i]), static_cast<double>(reviewed[i]), static_cast<double>(Close))
            << line.Key << ": the shape gives " << shown << ", the review " << line.Value;
      ++agreeing;
    }
  }
  std::cout << agreeing << " reviewed attachments shown by the shape; the shape shows none for:" << unseen << "\n";
  EXPECT_GT(agreeing, 0);
}

long double Distance(const Vec3& a, const Vec3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Placed by the figure, each accessory that the shape places meets every headgear of its family
// whose attachment the shape shows: the pin's upper end in the hole's mouth, or the visor's
// hinge on the helmet's, both read from the parts under their slots' placements.
TEST(AccessoryShape, EveryAccessoryMeetsEachHeadgearOfItsFamily) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  constexpr long double Meets = 0.01L;
  constexpr int AccessorySlot = 0, HeadgearSlot = 1;
  catalogue::LibraryFiles library(test::SharedLDrawLibrary().string());
  const auto byShape = [](const std::string& section) {
    std::vector<test::ShippedEntry> entries;
    for (const test::ShippedEntry& entry : test::ShippedEntries(section))
      if (entry.Group.find("from the part's shape") != std::string::npos) entries.push_back(entry);
    return entries;
  };
  int pairs = 0;
  for (const test::ShippedEntry& headgear : byShape("Hats")) {
    for (const test::ShippedEntry& accessory : byShape("Hat Accessories")) {
      if (accessory.Value[0] != headgear.Value[0]) continue;
      TDATMinifig figure;
      figure.PlaceHeadgearAccessory(accessory.Key, accessory.Value, 0, headgear.Value);
      std::string text;
      figure.GenerateFigure(text, PoseAngles{});
      const auto hat = catalogue::ReadAttachmentShape(library, headgear.Key + ".dat", test::SlotPlacement(figure, HeadgearSlot));
      const auto worn = catalogue::ReadAttachmentShape(library, accessory.Key + ".dat", test::SlotPlacement(figure, AccessorySlot));
      const std::string pair = accessory.Key + " on " + headgear.Key;
      if (headgear.Value[0] == 'f') {
        const auto hole = catalogue::PlumeHole(hat);
        const auto pin = catalogue::PlumePin(worn);
        ASSERT_TRUE(hole && pin) << pair;
        EXPECT_LT(Distance(*hole, *pin), Meets) << pair;
      } else {
        const auto hinge = catalogue::Hinge(hat, true);
        const auto turns = catalogue::Hinge(worn, false);
        ASSERT_TRUE(hinge && turns) << pair;
        EXPECT_LT(std::hypot(hinge->Y - turns->Y, hinge->Z - turns->Z), Meets) << pair;
      }
      ++pairs;
    }
  }
  std::cout << pairs << " accessories placed on headgear of their family\n";
  EXPECT_GT(pairs, 0);
}

// A visor turns on a helmet's hinge only where their round features lie as far apart: each
// visor offered by its shape fits the hinge of some headgear offered by its shape, and the
// clone trooper's visor, which once was offered on every hinged helmet, fits none of them.
TEST(AccessoryShape, EveryVisorFitsTheHingeOfSomeHeadgear) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  catalogue::LibraryFiles library(test::SharedLDrawLibrary().string());
  const auto halfWidth = [&](const std::string& key, bool headgear) {
    const auto hinge = catalogue::Hinge(catalogue::ReadAttachmentShape(library, key + ".dat"), headgear);
    return hinge ? std::optional<long double>(hinge->HalfWidth) : std::nullopt;
  };
  const auto byShape = [](const test::ShippedEntry& entry) {
    return entry.Value.starts_with("v") && entry.Group.find("from the part's shape") != std::string::npos;
  };
  std::vector<long double> helmets;
  for (const test::ShippedEntry& hat : test::ShippedEntries("Hats"))
    if (byShape(hat))
      if (const auto width = halfWidth(hat.Key, true)) helmets.push_back(*width);
  ASSERT_FALSE(helmets.empty());
  const auto fits = [&](long double width) {
    for (long double helmet : helmets)
      if (std::fabs(helmet - width) <= catalogue::HingeFit) return true;
    return false;
  };
  int visors = 0;
  for (const test::ShippedEntry& visor : test::ShippedEntries("Hat Accessories")) {
    if (!byShape(visor)) continue;
    const auto width = halfWidth(visor.Key, false);
    ASSERT_TRUE(width) << visor.Key;
    EXPECT_TRUE(fits(*width)) << visor.Key << ": its hinge " << static_cast<double>(*width) << " LDU from the middle";
    EXPECT_NE(visor.Key, "61190F");
    ++visors;
  }
  EXPECT_GT(visors, 0);
  const auto clone = halfWidth("61190f", false);
  ASSERT_TRUE(clone);
  EXPECT_FALSE(fits(*clone));
}

// The library's own assemblies of a headgear with its accessory (a helmet with its visor, a hat
// with its plume) are a second reference: read the accessory's placement relative to the
// headgear's, the two strings must put the accessory there.
struct Reference {
  std::string Name;
  catalogue::Placement Where;
};

std::vector<Reference> References(const std::string& text) {
  std::vector<Reference> references;
  catalogue::ForEachLine(text, [&](std::string_view line) {
    const std::vector<std::string_view> words = catalogue::SplitWords(line);
    if (words.size() != 15 || words[0] != "1") return true;
    Reference reference{catalogue::LowerText(words[14]), {}};
    for (int i = 0; i < 3; ++i) reference.Where.T[i] = ParseFloat(words[2 + i]);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) reference.Where.M[r][c] = ParseFloat(words[5 + 3 * r + c]);
    references.push_back(reference);
    return true;
  });
  return references;
}

// The placement of inner in the frame of outer, both rotations with a move.
catalogue::Placement Relative(const catalogue::Placement& outer, const catalogue::Placement& inner) {
  catalogue::Placement back;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) back.M[r][c] = outer.M[c][r];
  const Vec3 moved = back.Apply(outer.T);
  back.T = {-moved[0], -moved[1], -moved[2]};
  return back.Then(inner);
}

TEST(AccessoryShape, TheLibrarysAssembliesWearTheirAccessoriesWhereTheStringsPutThem) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  constexpr long double Meets = 0.01L;
  // Drawn with the visor's origin on the helmet's hinge; the visor turns on the hole in its
  // hub, 2.675 LDU lower, where its shape and the review put its hinge.
  const std::vector<std::string> drawnElsewhere = {"2446C40"};
  catalogue::LibraryFiles library(test::SharedLDrawLibrary().string());
  std::map<std::string, std::string> headgear, accessories;
  for (const test::ShippedEntry& entry : test::ShippedEntries("Hats"))
    if (entry.Value != "Y") headgear[catalogue::LowerText(entry.Key) + ".dat"] = entry.Value;
  for (const test::ShippedEntry& entry : test::ShippedEntries("Hat Accessories"))
    accessories[catalogue::LowerText(entry.Key) + ".dat"] = entry.Value;
  int assemblies = 0;
  std::string checked;
  for (const test::ShippedEntry& assembly : test::ShippedEntries("Hats")) {
    const std::string* text = library.Read("parts\\" + assembly.Key + ".dat");
    ASSERT_NE(text, nullptr) << assembly.Key;
    std::vector<Reference> worn, wearing;
    for (const Reference& reference : References(*text)) {
      if (headgear.contains(reference.Name)) wearing.push_back(reference);
      if (accessories.contains(reference.Name)) worn.push_back(reference);
    }
    if (worn.size() != 1 || wearing.size() != 1) continue;
    const bool expectedElsewhere =
        std::find(drawnElsewhere.begin(), drawnElsewhere.end(), assembly.Key) != drawnElsewhere.end();
    const std::string hat = headgear[wearing[0].Name], accessory = accessories[worn[0].Name];
    if (hat[0] != accessory[0]) {
      ADD_FAILURE() << assembly.Key << ": " << worn[0].Name << " (" << accessory << ") on " << wearing[0].Name << " (" << hat << ")";
      continue;
    }
    const catalogue::Placement relative = Relative(wearing[0].Where, worn[0].Where);
    const std::vector<long double> h = Numbers(hat), a = Numbers(accessory);
    // "f" turns the accessory about Y through its point, "v" about X through its hinge.
    const Vec3 point = hat[0] == 'f' ? Vec3{a[0], a[1], a[2]} : Vec3{0, a[0], a[1]};
    const Vec3 target = hat[0] == 'f' ? Vec3{h[0], h[1], h[2]} : Vec3{0, h[0], h[1]};
    const int turnAxis = hat[0] == 'f' ? 1 : 0;
    const long double off = Distance(relative.Apply(point), target);
    const bool meets = off < Meets && std::fabs(relative.M[turnAxis][turnAxis] - 1) < Meets;
    EXPECT_EQ(meets, !expectedElsewhere) << assembly.Key << ": " << worn[0].Name << " is " << static_cast<double>(off)
                                         << " LDU off where " << accessory << " on " << hat << " puts it";
    ++assemblies;
    checked += " " + assembly.Key;
  }
  std::cout << assemblies << " assemblies of the library checked:" << checked << "\n";
  EXPECT_GT(assemblies, 0);
}

}  // namespace
}  // namespace pawnsmith
