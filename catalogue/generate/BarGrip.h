#pragma once
// Where a hand holds a part that has a bar: the bar's axis, the stretch of it the hand takes,
// and the instruction that puts that stretch into the hand.
#include <optional>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/generate/Geometry.h"

namespace pawnsmith::catalogue {

// The hand's grip in the tool's frame after its instruction (the frame of the instruction's
// "t"): the grip axis is the Y axis, pointing into the hand, and the hand's hole spans
// GripTop to GripBottom along it (from the hand 3820's radius-4 wall).
inline constexpr long double GripTop = 1;
inline constexpr long double GripBottom = 12;
inline constexpr long double DegreesPerRadian = 57.29577951308232087679815481410517L;

// A straight run of bar pieces on one axis.
struct Bar {
  Vec3 Start;  // the end the hand is nearer to (the bar's lower end, where it is held)
  Vec3 End;    // the end towards the rest of the part
  long double Length() const;
};

// Every straight run of the pieces (Start at its low end along its direction), in the order
// their first pieces are drawn.
std::vector<Bar> StraightRuns(const std::vector<BarPiece>& pieces);

// The bar a hand holds: the longest straight run, oriented so that the bulk of the part lies
// beyond End. Nothing when the part has no bar.
std::optional<Bar> HeldBar(const PartShape& shape);

// The tool instruction that lays the bar on the grip axis: a long bar is held at its lower
// end, a short one in its middle. Numbers are rounded to thousandths.
std::string GripInstruction(const Bar& bar);

// A rotation as the turns an instruction writes, in radians: r = Ry(Y) Rx(X) Rz(Z), so that
// the turn about Z comes first. Of the two ways to write it, the one with the smaller turns
// about Z and Y, so that a turn about X alone reads as one.
struct Turns {
  long double Z = 0, X = 0, Y = 0;
};
Turns TurnsOf(const std::array<Vec3, 3>& r);

// The words of one turn: "keyword,degrees," with the degrees written as given (a turn below
// the smallest written is left out).
std::string TurnWords(std::string_view keyword, long double degrees);

// A number of a placement instruction: rounded to thousandths (or as many places as given),
// never "-0".
std::string InstructionNumber(long double value, int places = 3);

// The bar with its ends exchanged.
Bar Reversed(const Bar& bar);

}  // namespace pawnsmith::catalogue
