// Fitting angles to the numbers of lines, and the decimals that write them back.
#include "compose/AngleSearch.h"

#include <algorithm>
#include <cmath>

#include "compose/FigureChoices.h"

namespace pawnsmith {

namespace {

// The error of a line is smooth in each angle with at most two minima a turn, so a scan at
// this step brackets the least one.
constexpr std::int64_t kScanStep = 5 * kAngleUnitsPerDegree;
constexpr std::int64_t kPairScanStep = 10 * kAngleUnitsPerDegree;
constexpr int kDecimals = 5;
// Written lines carry three decimals of the matrix, which pins an angle to a few hundredths
// of a degree: a match is looked for this far around a fit.
constexpr std::int64_t kProbeStep = 100;
constexpr std::int64_t kProbes = 300;
// Shorter decimals tried per decimal, on either side of the value.
constexpr std::int64_t kShorterReach = 2;
constexpr Extended kGoldenFraction = 0.3819660112501051518L;

}  // namespace

std::int64_t NormalisedAngle(std::int64_t units) {
  units %= kFullTurnUnits;
  return units < 0 ? units + kFullTurnUnits : units;
}

std::int64_t RefineAngle(const AngleError& error, std::int64_t around, std::int64_t reach) {
  Extended a = static_cast<Extended>(around - reach), b = static_cast<Extended>(around + reach);
  Extended c = a + kGoldenFraction * (b - a), d = b - kGoldenFraction * (b - a);
  const auto at = [&](Extended x) { return error(NormalisedAngle(std::llround(x))); };
  Extended fc = at(c), fd = at(d);
  while (b - a > 1) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = a + kGoldenFraction * (b - a);
      fc = at(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = b - kGoldenFraction * (b - a);
      fd = at(d);
    }
  }
  return NormalisedAngle(std::llround((a + b) / 2));
}

std::int64_t FitAngle(const AngleError& error) {
  std::int64_t best = 0;
  Extended bestError = error(0);
  for (std::int64_t units = kScanStep; units < kFullTurnUnits; units += kScanStep)
    if (const Extended e = error(units); e < bestError) {
      bestError = e;
      best = units;
    }
  return RefineAngle(error, best, kScanStep);
}

std::pair<std::int64_t, std::int64_t> FitAnglePair(
    const std::function<Extended(std::int64_t, std::int64_t)>& error) {
  std::int64_t first = 0, second = 0;
  Extended bestError = error(0, 0);
  for (std::int64_t a = 0; a < kFullTurnUnits; a += kPairScanStep)
    for (std::int64_t b = 0; b < kFullTurnUnits; b += kPairScanStep)
      if (const Extended e = error(a, b); e < bestError) {
        bestError = e;
        first = a;
        second = b;
      }
  // Each angle in turn, in ever narrower brackets.
  for (const std::int64_t reach : {kPairScanStep, kPairScanStep / 10, kPairScanStep / 100,
                                   kPairScanStep / 1000}) {
    first = RefineAngle([&](std::int64_t a) { return error(a, second); }, first, reach);
    second = RefineAngle([&](std::int64_t b) { return error(first, b); }, second, reach);
  }
  return {first, second};
}

std::optional<std::int64_t> MatchNear(std::int64_t fit, const AngleMatch& matches) {
  for (std::int64_t k = 0; k <= kProbes; ++k)
    for (const std::int64_t units : {fit + k * kProbeStep, fit - k * kProbeStep}) {
      if (matches(NormalisedAngle(units))) return NormalisedAngle(units);
      if (k == 0) break;
    }
  return std::nullopt;
}

std::optional<std::int64_t> MatchNearOnGrid(std::int64_t fit, std::int64_t reach,
                                            const AngleMatch& matches) {
  const std::int64_t centre = static_cast<std::int64_t>(
      std::llround(static_cast<Extended>(fit) / static_cast<Extended>(kProbeStep))) * kProbeStep;
  for (std::int64_t k = 0; k * kProbeStep <= reach; ++k)
    for (const std::int64_t units : {centre + k * kProbeStep, centre - k * kProbeStep}) {
      if (matches(NormalisedAngle(units))) return NormalisedAngle(units);
      if (k == 0) break;
    }
  return std::nullopt;
}

std::vector<std::int64_t> ShorterDecimals(std::int64_t value) {
  std::vector<std::int64_t> out;
  std::int64_t step = kAngleUnitsPerDegree;
  for (int decimals = 0; decimals < kDecimals && value % step != 0; ++decimals, step /= 10) {
    const std::int64_t centre = static_cast<std::int64_t>(
        std::llround(static_cast<Extended>(value) / static_cast<Extended>(step)));
    std::vector<std::int64_t> level;
    for (std::int64_t k = -kShorterReach; k <= kShorterReach; ++k) level.push_back((centre + k) * step);
    std::stable_sort(level.begin(), level.end(), [&](std::int64_t a, std::int64_t b) {
      return std::llabs(a - value) < std::llabs(b - value);
    });
    for (const std::int64_t units : level) {
      const std::int64_t normal = NormalisedAngle(units);
      if (std::find(out.begin(), out.end(), normal) == out.end()) out.push_back(normal);
    }
  }
  return out;
}

}  // namespace pawnsmith
