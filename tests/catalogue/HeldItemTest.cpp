// How the figure holds each hand item of the shipped catalogue, checked against the library's
// own geometry at the default pose, in both hands: a shield stands upright with its face to
// the figure's outside. The same checks fail on placements the catalogue once shipped.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/generate/LibraryFiles.h"
#include "catalogue/generate/PartHeader.h"
#include "catalogue/generate/ShieldGrip.h"
#include "figure/DATMinifig.h"
#include "figure/PoseAngles.h"
#include "tests/catalogue/FigureSolids.h"
#include "tests/catalogue/ShippedCatalogue.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

constexpr int LeftHandSlot = 6, LeftToolSlot = 7, RightHandSlot = 9, RightToolSlot = 10;
// What only touches a body part is clear of it: its solid is taken this far inside its faces.
constexpr long double Touching = 0.0L;
// A shield stands upright with its face outward when its face's axis lies within this angle
// of the figure's side direction (the hand turns it by about 10 degrees).
constexpr long double UprightDegrees = 30;
constexpr long double DegreesPerRadian = 57.29577951308232L;

struct Held {
  TDATMinifig Figure;
  explicit Held(const std::string& part, const std::string& instruction) {
    Figure.PlaceTool(part, 'l', 0, instruction);
    Figure.PlaceTool(part, 'r', 0, instruction);
    std::string text;
    Figure.GenerateFigure(text, PoseAngles{});
  }
};

struct Hand {
  int HandSlot, ToolSlot;
  const char* Name;
  long double Outside;  // the sign of X on the figure's side of that hand
};
const Hand Hands[] = {{LeftHandSlot, LeftToolSlot, "left", 1}, {RightHandSlot, RightToolSlot, "right", -1}};

// The body parts the item passes through, in either hand; empty when it is clear of them.
std::string BodyFault(catalogue::LibraryFiles& library, const std::string& part, const std::string& instruction) {
  const Held held(part + ".dat", instruction);
  const std::vector<test::Solid> body = test::BodySolids(library, held.Figure, Touching);
  std::string fault;
  for (const Hand& hand : Hands) {
    const std::vector<test::Triangle> item =
        test::PartTriangles(library, part + ".dat", test::SlotPlacement(held.Figure, hand.ToolSlot));
    for (const test::Solid& solid : body)
      if (const long double depth = solid.Depth(item); depth > 0) {
        std::ostringstream text;
        text << (fault.empty() ? "" : ", ") << hand.Name << " hand: " << static_cast<double>(depth) << " LDU into the " << solid.Name();
        fault += text.str();
      }
  }
  return fault;
}

// How far from the figure's up (-Y) a direction of the part points in either hand, in degrees:
// the larger of the two.
long double DegreesFromUp(const std::string& part, const std::string& instruction, const catalogue::Vec3& along) {
  const Held held(part + ".dat", instruction);
  long double worst = 0;
  for (const Hand& hand : Hands) {
    const catalogue::Placement placed = test::SlotPlacement(held.Figure, hand.ToolSlot);
    catalogue::Vec3 world{};
    for (int r = 0; r < 3; ++r) world[r] = placed.M[r][0] * along[0] + placed.M[r][1] * along[1] + placed.M[r][2] * along[2];
    const long double up = -world[1] / catalogue::Norm(world);
    worst = std::max(worst, std::acos(std::clamp(up, -1.0L, 1.0L)) * DegreesPerRadian);
  }
  return worst;
}

// What is wrong with a shield's stand in either hand; empty when it stands upright with its
// face to the outside of the hand holding it.
std::string ShieldFault(catalogue::LibraryFiles& library, const std::string& part, const std::string& instruction) {
  const Held held(part + ".dat", instruction);
  std::ostringstream fault;
  for (const Hand& hand : Hands) {
    const test::FaceReading face = test::ReadFace(
        test::PartTriangles(library, part + ".dat", test::SlotPlacement(held.Figure, hand.ToolSlot)));
    const catalogue::Placement grip = test::SlotPlacement(held.Figure, hand.HandSlot);
    const long double degrees = std::acos(std::min(1.0L, std::fabs(face.Axis[0]))) * DegreesPerRadian;
    const long double outward = (face.Centre[0] - grip.T[0]) * hand.Outside;
    if (degrees > UprightDegrees)
      fault << hand.Name << " hand: the face is " << static_cast<double>(degrees) << " degrees off the side; ";
    else if (outward <= 0)
      fault << hand.Name << " hand: the face is towards the body; ";
  }
  return fault.str();
}

TEST(HeldItem, EveryShieldStandsUprightWithItsFaceOutward) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  catalogue::LibraryFiles library(test::SharedLDrawLibrary().string());
  int shields = 0;
  for (const test::ShippedEntry& tool : test::ShippedEntries("Tools")) {
    const std::string* text = library.Read("parts\\" + tool.Key + ".dat");
    ASSERT_NE(text, nullptr) << tool.Key;
    if (!catalogue::IsShield(catalogue::ReadPartHeader(*text).Title)) continue;
    ++shields;
    if (const std::string fault = ShieldFault(library, tool.Key, tool.Value); !fault.empty())
      ADD_FAILURE() << tool.Key << "=" << tool.Value << ": " << fault;
  }
  std::cout << shields << " shields checked\n";
  EXPECT_GT(shields, 0);
}

// Items once held wrong: each check sees the old placement, and the shipped one passes it. The
// coiled whip and the jackhammer went through the body; a lance or a rifle pointed down instead of
// forward and up as the spears do (within 75 degrees of up); the oil lamp stood on the hand
// tilted with it instead of hanging upright from its handle (within 20 degrees).
TEST(HeldItem, TheItemsOnceHeldWrongAreClearOfTheBodyAndPointTheirWay) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  catalogue::LibraryFiles library(test::SharedLDrawLibrary().string());
  std::map<std::string, std::string> shipped;
  for (const test::ShippedEntry& tool : test::ShippedEntries("Tools")) shipped[tool.Key] = tool.Value;
  constexpr long double Forward = 75, Upright = 20;
  const struct {
    const char* Part;
    const char* Old;
    catalogue::Vec3 Along;  // the part's direction that is to point up; all zero for none
    long double Within;
  } cases[] = {
      {"61975", "z,90,t,0,-17.95,0", {0, 0, 0}, 0},
      {"30228", "t,0,0,0", {0, 0, 0}, 0},
      {"3849", "t,0,0,0", {0, 0, -1}, Forward},
      {"30141", "t,0,0,0", {0, 0, -1}, Forward},
      {"98383", "t,0,0,0", {0, -1, 0}, Upright},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(shipped.contains(c.Part)) << c.Part;
    const std::string& now = shipped[c.Part];
    if (c.Within == 0) {
      EXPECT_NE(BodyFault(library, c.Part, c.Old), "") << c.Part << "=" << c.Old;
    } else {
      EXPECT_GT(DegreesFromUp(c.Part, c.Old, c.Along), c.Within) << c.Part << "=" << c.Old;
      EXPECT_LE(DegreesFromUp(c.Part, now, c.Along), c.Within) << c.Part << "=" << now;
    }
    EXPECT_EQ(BodyFault(library, c.Part, now), "") << c.Part << "=" << now;
  }
}

// Placements the catalogue once shipped, each wrong in a way the check is to see.
TEST(HeldItem, TheShieldCheckSeesAShieldLyingFlatOrFacingTheBody) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  catalogue::LibraryFiles library(test::SharedLDrawLibrary().string());
  const struct {
    const char* Part;
    const char* Instruction;
  } wrong[] = {
      {"2586", "z,90,t,0,4.5,-4"},   // face up below the hand, like a tray
      {"2586", "z,-90,t,0,4.5,-4"},  // the same, turned the other way
      {"3846", "ry,90,t,0,0,0"},     // upright, the face towards the body
      {"3846", "t,0,0,0"},           // the library's own frame: the face to the front
  };
  for (const auto& c : wrong) EXPECT_NE(ShieldFault(library, c.Part, c.Instruction), "") << c.Part << "=" << c.Instruction;
}

}  // namespace
}  // namespace pawnsmith
