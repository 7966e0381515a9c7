#pragma once
// The arithmetic of the angle arrows: the increments the user can choose and one step of an
// angle, which wraps at the ends of 0..360 and keeps three decimals.
#include <array>

namespace pawnsmith {

struct AngleIncrement {
  const char* Entry;  // as the increment list shows it
  long double Step;
};

// In the order of the list; the first is selected at start. The last entry reads
// "x 0.0001 (Thousandths)" and steps by 0.001, as it always has.
extern const std::array<AngleIncrement, 4> kAngleIncrements;

// value + step in extended precision; above 360 gives 0, below 0 gives 360, anything else is
// rounded to three decimals (as a double, halves to even).
double SteppedAngle(long double value, long double step);

}  // namespace pawnsmith
