// Every hand item of the shipped catalogue that has a bar is held on it, in both hands: with
// its instruction applied and the figure posed, the axis of the item's own radius-4 cylinder
// primitives lies on the axis of the hand's radius-4 hole (both read from the library's
// files under the slots' placements), and the middle of the hole lies within the bar.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/generate/Geometry.h"
#include "catalogue/generate/LibraryFiles.h"
#include "figure/DATMinifig.h"
#include "figure/PoseAngles.h"
#include "tests/catalogue/ShippedCatalogue.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

using catalogue::BarPiece;
using catalogue::Vec3;

// How far the bar may lie off the hand's axis, in LDU and as the sine of the angle.
constexpr long double OffAxis = 0.05L;
constexpr long double OffAngle = 0.002L;
constexpr int LeftHandSlot = 6, LeftToolSlot = 7, RightHandSlot = 9, RightToolSlot = 10;
const char* const HandFile = "3820.dat";  // the figure's hand 983 is a stub for it

Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
long double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
long double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }

// The hand's hole: its axis through Start and End, the stretch the hand's wall covers.
struct Hole {
  Vec3 Start, End;
  Vec3 Middle() const { return {(Start[0] + End[0]) / 2, (Start[1] + End[1]) / 2, (Start[2] + End[2]) / 2}; }
};

// What is wrong with the bar pieces against the hole; empty when one bar holds the hole's
// middle on its axis.
std::string GripFault(const std::vector<BarPiece>& bars, const Hole& hole) {
  const Vec3 axis = Minus(hole.End, hole.Start);
  const Vec3 unit{axis[0] / Norm(axis), axis[1] / Norm(axis), axis[2] / Norm(axis)};
  const long double middle = Dot(Minus(hole.Middle(), hole.Start), unit);
  long double low = 0, high = 0;
  bool onAxis = false;
  for (const BarPiece& bar : bars) {
    const Vec3 along = Minus(bar.End, bar.Start);
    if (Norm(Cross(along, unit)) > OffAngle * Norm(along)) continue;
    if (Norm(Cross(Minus(bar.Start, hole.Start), unit)) > OffAxis) continue;
    long double a = Dot(Minus(bar.Start, hole.Start), unit), b = Dot(Minus(bar.End, hole.Start), unit);
    if (a > b) std::swap(a, b);
    low = onAxis ? std::min(low, a) : a;
    high = onAxis ? std::max(high, b) : b;
    onAxis = true;
  }
  if (!onAxis) return "no bar on the grip axis";
  if (middle < low - OffAxis || middle > high + OffAxis) {
    std::ostringstream text;
    text << "the hand (at " << static_cast<double>(middle) << ") is off the bar ("
         << static_cast<double>(low) << " to " << static_cast<double>(high) << ")";
    return text.str();
  }
  return {};
}

struct Tool {
  std::string Key, Value;
  bool ByEye = false;  // in the group the file says was placed by eye
};

std::vector<Tool> ShippedTools() {
  std::vector<Tool> tools;
  for (const test::ShippedEntry& entry : test::ShippedEntries("Tools"))
    tools.push_back({entry.Key, entry.Value, entry.Group.find("by eye") != std::string::npos});
  return tools;
}

TEST(HandItemGrip, EveryItemWithABarIsHeldOnItInBothHands) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  catalogue::LibraryFiles library(pawnsmith::test::SharedLDrawLibrary().string());
  std::vector<std::string> byConvention, byEye;
  int held = 0;
  for (const Tool& tool : ShippedTools()) {
    TDATMinifig figure;
    figure.PlaceTool(tool.Key, 'l', 0, tool.Value);
    figure.PlaceTool(tool.Key, 'r', 0, tool.Value);
    std::string text;
    figure.GenerateFigure(text, PoseAngles{});
    bool hasBar = true;
    std::vector<std::string> faults;
    for (const auto& [handSlot, toolSlot] : {std::pair{LeftHandSlot, LeftToolSlot},
                                             std::pair{RightHandSlot, RightToolSlot}}) {
      const catalogue::PartShape hand = catalogue::ReadPartShape(library, HandFile, test::SlotPlacement(figure, handSlot));
      ASSERT_FALSE(hand.Bars.empty()) << "the hand's hole has a wall of radius 4";
      const Hole hole{hand.Bars[0].Start, hand.Bars[0].End};
      const catalogue::PartShape item =
          catalogue::ReadPartShape(library, tool.Key + ".dat", test::SlotPlacement(figure, toolSlot));
      if (item.Bars.empty()) {
        hasBar = false;
        break;
      }
      if (std::string fault = GripFault(item.Bars, hole); !fault.empty())
        faults.push_back(fault + " in the " + (handSlot == LeftHandSlot ? "left" : "right") + " hand");
    }
    if (!tool.ByEye)
      for (const std::string& fault : faults) ADD_FAILURE() << tool.Key << "=" << tool.Value << ": " << fault;
    if (tool.ByEye) byEye.push_back(tool.Key);
    else if (hasBar) ++held;
    else byConvention.push_back(tool.Key);
  }
  const auto names = [](const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += " " + key;
    return text;
  };
  std::cout << held << " hand items held on their bar; " << byConvention.size()
            << " without a bar, placed by convention:" << names(byConvention) << "\n"
            << byEye.size() << " placed by eye (reviewed):" << names(byEye) << "\n";
  EXPECT_GT(held, 0);
}

}  // namespace
}  // namespace pawnsmith
