// Reading and printing --at and --turn.
#include "app/figure/PlacementOptions.h"

#include <cmath>
#include <vector>

#include "app/CommandOptions.h"
#include "compose/editor/FigureChoices.h"
#include "ldraw/NumberText.h"

namespace pawnsmith::app {

namespace {

constexpr std::size_t kTurnNumbers = 9;
// How far from a rotation nine numbers written with three decimals may lie.
constexpr Extended kRotationTolerance = 1e-3L;
// The decimals --list prints a placement's numbers with at most (the shortest form is printed).
constexpr int kPrintedDecimals = 9;

// The result always has at least one part: empty text gives one empty part, and "1,,2" gives three
// with the middle one empty. Empty parts are kept so that the callers' counts stay honest. The
// views point into text and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = text.find(',', at);
    parts.push_back(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) return parts;
    at = comma + 1;
  }
}

// The error quotes the faulty piece as well as the whole argument, so that one bad number among
// nine can be found. Infinities and NaN are refused here, before they can reach the rotation
// checks.
Extended Number(std::string_view option, std::string_view whole, std::string_view text) {
  Extended value = 0;
  if (!TryParseFloat(text, value) || !std::isfinite(value))
    throw UsageError(std::string(option) + " " + std::string(whole) + ": " + Quoted(text) + " is not a finite number");
  return value;
}

std::string Printed(Extended value) {
  std::string text;
  AppendNumber(text, value, kPrintedDecimals);
  return text;
}

}  // namespace

std::array<Extended, 3> ParseAtOption(std::string_view text) {
  const std::vector<std::string_view> parts = SplitCommas(text);
  if (parts.size() != 3) throw UsageError("--at takes X,Y,Z (three numbers with commas), not " + Quoted(text));
  return {Number("--at", text, parts[0]), Number("--at", text, parts[1]), Number("--at", text, parts[2])};
}

// The number of parts decides the form: one is degrees, nine are a matrix. Everything is checked
// before the placement is touched, so a throw leaves it as it was. Each form clears the other, so
// Turn and Rotation are not both set afterwards.
void ApplyTurnOption(std::string_view text, FigurePlacement& placement) {
  const std::vector<std::string_view> parts = SplitCommas(text);
  if (parts.size() == 1) {
    // The sign is taken off before reading and put back on the units, so "-45" is read as "45" and
    // then negated. This is how the range becomes -360 to 360.
    const bool back = text.starts_with('-');
    const AngleReading reading = ReadAngleText(back ? text.substr(1) : text);
    if (reading.Fault == AngleTextFault::NotDegrees)
      throw UsageError("--turn " + std::string(text) + ": the turn is not a number of degrees (digits with \".\" for decimals)");
    if (reading.Fault == AngleTextFault::TooManyDecimals)
      throw UsageError("--turn " + std::string(text) + ": the turn has more than five decimals");
    if (reading.Fault == AngleTextFault::OutOfRange)
      throw UsageError("--turn " + std::string(text) + ": the turn lies outside -360 to 360");
    const std::int64_t units = NormalisedAngleUnits(back ? -reading.Units : reading.Units);
    placement.Rotation.reset();
    placement.Turn.reset();
    // A turn that normalises to zero is stored as no turn, and PlacementOptionsText then prints no
    // --turn for it.
    if (units != 0) placement.Turn = AngleDegrees(units);
    return;
  }
  if (parts.size() != kTurnNumbers)
    throw UsageError("--turn takes DEGREES or nine numbers with commas (the rows of a rotation), not " + Quoted(text));
  std::array<Extended, 9> rows{};
  for (std::size_t k = 0; k < kTurnNumbers; ++k) rows[k] = Number("--turn", text, parts[k]);
  // The numbers come row by row, so row 1, column 2 is rows[5].
  const auto cell = [&](int r, int c) { return rows[static_cast<std::size_t>(r * 3 + c)]; };
  // Each row's product with itself must be 1 and with another row 0. A row 0.707,0,0.707 gives
  // 0.999698, off by 0.000302, and passes; 0.7,0,0.7 gives 0.98 and is refused. The tolerance
  // applies to the squared length, not the length.
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      Extended dot = 0;
      for (int c = 0; c < 3; ++c) dot += cell(a, c) * cell(b, c);
      if (std::fabs(dot - (a == b ? 1 : 0)) > kRotationTolerance)
        throw UsageError("--turn " + std::string(text) + ": the nine numbers are no rotation (row " + std::to_string(a + 1) +
                         (a == b ? " is not of length 1)" : " is not at right angles to row " + std::to_string(b + 1) + ")"));
    }
  // After the row checks the determinant is close to 1 or -1, so its sign alone settles the
  // matter. The rows 1,0,0 / 0,1,0 / 0,0,-1 pass those checks but give -1, a mirror.
  const Extended determinant = cell(0, 0) * (cell(1, 1) * cell(2, 2) - cell(1, 2) * cell(2, 1)) -
                               cell(0, 1) * (cell(1, 0) * cell(2, 2) - cell(1, 2) * cell(2, 0)) +
                               cell(0, 2) * (cell(1, 0) * cell(2, 1) - cell(1, 1) * cell(2, 0));
  if (determinant < 0) throw UsageError("--turn " + std::string(text) + ": the nine numbers mirror the figure; a turn does not");
  placement.Turn.reset();
  placement.Rotation = rows;
}

// Rotation wins if both it and Turn are set. A move of all zeros prints nothing, just like no
// move.
std::string PlacementOptionsText(const FigurePlacement& placement) {
  std::string text;
  if (placement.At != std::array<Extended, 3>{})
    text = "--at " + Printed(placement.At[0]) + "," + Printed(placement.At[1]) + "," + Printed(placement.At[2]);
  std::string turn;
  if (placement.Rotation) {
    for (const Extended value : *placement.Rotation) turn += (turn.empty() ? "" : ",") + Printed(value);
  } else if (placement.Turn) {
    // Rounding to the nearest unit undoes AngleDegrees: a product that lands just under a whole
    // number would lose a unit if it were cut off instead.
    turn = AngleText(std::llround(*placement.Turn * kAngleUnitsPerDegree));
  }
  if (!turn.empty()) text += (text.empty() ? "" : " ") + std::string("--turn ") + turn;
  return text;
}

}  // namespace pawnsmith::app
