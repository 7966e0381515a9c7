// Fitting angles to the numbers of a line, and the shortest decimal that writes it back.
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
// of a degree: a match is looked for this far around the fit, and the decimals within it.
constexpr std::int64_t kProbeStep = 100;
constexpr std::int64_t kProbes = 60;
constexpr int kMostPerDecimal = 20;
constexpr Extended kGoldenFraction = 0.3819660112501051518L;

std::int64_t Normalised(std::int64_t units) {
  units %= kFullTurnUnits;
  return units < 0 ? units + kFullTurnUnits : units;
}

// The least error between low and high (a bracket of one minimum), to a unit.
std::int64_t GoldenMinimum(const AngleError& error, std::int64_t low, std::int64_t high) {
  Extended a = static_cast<Extended>(low), b = static_cast<Extended>(high);
  Extended c = a + kGoldenFraction * (b - a), d = b - kGoldenFraction * (b - a);
  const auto at = [&](Extended x) { return error(std::llround(x)); };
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
  return std::llround((a + b) / 2);
}

std::int64_t BestFit(const AngleError& error) {
  std::int64_t best = 0;
  Extended bestError = error(0);
  for (std::int64_t units = kScanStep; units < kFullTurnUnits; units += kScanStep) {
    const Extended e = error(units);
    if (e < bestError) {
      bestError = e;
      best = units;
    }
  }
  return GoldenMinimum(error, best - kScanStep, best + kScanStep);
}

// A matching angle near the fit: the fit itself is off by the rounding of what was written.
std::optional<std::int64_t> MatchNear(std::int64_t fit, const AngleMatch& matches) {
  for (std::int64_t k = 0; k <= kProbes; ++k)
    for (const std::int64_t units : {fit + k * kProbeStep, fit - k * kProbeStep})
      if (matches(Normalised(units))) return units;
  return std::nullopt;
}

// The last matching unit from inside towards outside (a step of +1 or -1), by doubling and
// halving: the angles that write one line lie in one interval.
std::int64_t MatchEdge(std::int64_t inside, std::int64_t direction, const AngleMatch& matches) {
  std::int64_t reach = kProbeStep;
  while (reach < kScanStep && matches(Normalised(inside + direction * reach))) reach *= 2;
  std::int64_t good = inside + direction * (reach / 2), bad = inside + direction * reach;
  if (reach == kProbeStep) good = inside;
  while (std::llabs(bad - good) > 1) {
    const std::int64_t middle = good + (bad - good) / 2;
    (matches(Normalised(middle)) ? good : bad) = middle;
  }
  return good;
}

// The angle of fewest decimals between low and high that matches (high - low is small).
std::int64_t Shortest(std::int64_t low, std::int64_t high, std::int64_t fallback,
                      const AngleMatch& matches) {
  std::int64_t step = kAngleUnitsPerDegree;
  for (int decimals = 0; decimals <= kDecimals; ++decimals, step /= 10) {
    const std::int64_t first = low >= 0 ? (low + step - 1) / step * step : -(-low / step * step);
    int tried = 0;
    for (std::int64_t units = first; units <= high && tried < kMostPerDecimal; units += step, ++tried)
      if (matches(Normalised(units))) return Normalised(units);
  }
  return Normalised(fallback);
}

std::optional<std::int64_t> SearchNear(std::int64_t fit, const AngleMatch& matches) {
  const auto inside = MatchNear(fit, matches);
  if (!inside) return std::nullopt;
  return Shortest(MatchEdge(*inside, -1, matches), MatchEdge(*inside, +1, matches), *inside,
                  matches);
}

}  // namespace

std::optional<std::int64_t> SearchAngle(const AngleError& error, const AngleMatch& matches) {
  return SearchNear(BestFit(error), matches);
}

std::optional<std::pair<std::int64_t, std::int64_t>> SearchAnglePair(
    const std::function<Extended(std::int64_t, std::int64_t)>& error,
    const std::function<bool(std::int64_t, std::int64_t)>& matches) {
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
  for (const std::int64_t reach : {kPairScanStep, kPairScanStep / 10, kPairScanStep / 100}) {
    first = GoldenMinimum([&](std::int64_t a) { return error(a, second); }, first - reach,
                          first + reach);
    second = GoldenMinimum([&](std::int64_t b) { return error(first, b); }, second - reach,
                           second + reach);
  }
  // The first angle's matching interval, each point of it with the second fitted anew.
  const auto secondFor = [&](std::int64_t a) {
    const AngleError alone = [&](std::int64_t b) { return error(a, b); };
    const std::int64_t fit =
        GoldenMinimum(alone, second - kPairScanStep / 10, second + kPairScanStep / 10);
    return SearchNear(fit, [&](std::int64_t b) { return matches(a, b); });
  };
  const AngleMatch firstMatches = [&](std::int64_t a) { return secondFor(a).has_value(); };
  const auto a = SearchNear(first, firstMatches);
  if (!a) return std::nullopt;
  return std::pair{*a, *secondFor(*a)};
}

}  // namespace pawnsmith
