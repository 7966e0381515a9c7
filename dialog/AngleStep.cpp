#include "dialog/AngleStep.h"

#include <cmath>

namespace pawnsmith {

const std::array<AngleIncrement, 4> kAngleIncrements = {{
    {"x 1 (Ones)", 1.0L},
    {"x 0.1 (Tenths) ", 0.1L},
    {"x 0.01 (Hundredths)", 0.01L},
    {"x 0.0001 (Thousandths)", 0.001L},
}};

double SteppedAngle(long double value, long double step) {
  const long double v = value + step;
  if (v > 360) return 0;
  if (v < 0) return 360;
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  return std::nearbyint(static_cast<double>(v) / 0.001) * 0.001;
}

}  // namespace pawnsmith
