// Placement inverses, turns read back from matrices, and instruction numbers.
#include "compose/recognition/PlacementAlgebra.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pawnsmith {

namespace {

constexpr Extended kInstructionScale = 10000;  // four decimals
constexpr int kInstructionDecimals = 4;
constexpr Extended kDegreesPerRadian = 180 / std::numbers::pi_v<Extended>;
// Where the middle turn is this near a quarter turn, the cells that tell the first and last
// turns apart are no larger than a written matrix's rounding: only their sum (or difference)
// is known, so it all goes into the last turn.
constexpr Extended kQuarterTurnCosine = 0.01L;

}  // namespace

TDATMatrix InversePlacement(const TDATMatrix& p) {
  const auto at = [&](int r, int c) { return p(r, c); };
  const Extended det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                       at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                       at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
  TDATMatrix inverse = TDATMatrix::Identity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The cofactor of (c, r), by the cyclic rule that gives its sign.
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      inverse(r, c) = (at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1)) / det;
    }
  for (int r = 0; r < 3; ++r) {
    Extended sum = 0;
    for (int c = 0; c < 3; ++c) sum += inverse(r, c) * at(c, 3);
    inverse(r, 3) = -sum;
  }
  return inverse;
}

std::array<Extended, 3> InstructionTurns(const TDATMatrix& m) {
  // "x,A" applies Rx(-A), so the words x, y, z give Rz(-Z) Ry(-Y) Rx(-X): the usual
  // Z-Y-X reading of the matrix, with every angle negated.
  const Extended sinY = std::clamp<Extended>(-m(2, 0), -1, 1);
  const Extended y = std::asin(sinY);
  if (std::sqrt(m(2, 1) * m(2, 1) + m(2, 2) * m(2, 2)) < kQuarterTurnCosine) {
    const Extended quarter = std::copysign(std::numbers::pi_v<Extended> / 2, sinY);
    return {0, -quarter * kDegreesPerRadian, -std::atan2(-m(0, 1), m(1, 1)) * kDegreesPerRadian};
  }
  const Extended x = std::atan2(m(2, 1), m(2, 2));
  const Extended z = std::atan2(m(1, 0), m(0, 0));
  return {-x * kDegreesPerRadian, -y * kDegreesPerRadian, -z * kDegreesPerRadian};
}

std::string InstructionNumber(Extended value) {
  const auto scaled = static_cast<std::int64_t>(std::llround(value * kInstructionScale));
  const auto magnitude = scaled < 0 ? -scaled : scaled;
  std::string decimals = std::to_string(magnitude % static_cast<std::int64_t>(kInstructionScale));
  decimals.insert(0, static_cast<std::size_t>(kInstructionDecimals) - decimals.size(), '0');
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  std::string text = (scaled < 0 ? "-" : "") +
                     std::to_string(magnitude / static_cast<std::int64_t>(kInstructionScale));
  if (!decimals.empty()) text += "." + decimals;
  return text;
}

TDATMatrix TurnedAbout(const TDATMatrix& t, int axis, Extended a) {
  TDATMatrix r = TDATMatrix::Identity();
  const int p = (axis + 1) % 3, q = (axis + 2) % 3;  // the plane turned: y z, z x, or x y
  r(p, p) = r(q, q) = std::cos(a);
  r(q, p) = std::sin(a);
  r(p, q) = -std::sin(a);
  return MultiplyMatrices(t, r);
}

}  // namespace pawnsmith
