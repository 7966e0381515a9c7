// How the figure holds each hand item of the shipped catalogue, checked against the library's
// own geometry at the default pose, in both hands: a shield stands upright with its face to
// the figure's outside. The same checks fail on placements the catalogue once shipped.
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
