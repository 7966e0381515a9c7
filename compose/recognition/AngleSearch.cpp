// Fitting angles to the numbers of lines, and the decimals that write them back.
#include "compose/recognition/AngleSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "compose/editor/FigureChoices.h"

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
// Samples of an error over the turn, the grid its polynomial is searched on, and how far
// around the polynomial's least value the error itself is searched.
constexpr std::int64_t kHarmonicSamples = 5;
constexpr std::int64_t kHarmonicGrid = kAngleUnitsPerDegree / 2;
constexpr std::int64_t kHarmonicReach = kAngleUnitsPerDegree;
// An error at least this large marks a composition that failed.
constexpr Extended kFailedFit = 1e29L;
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

namespace {

// The error of lines that turn with one angle is a sum of squares of numbers that follow the
// cosine and sine of that angle, so it is a trigonometric polynomial of degree two: five
// evenly spread samples give it exactly, and its least value is found on the polynomial
// without composing the figure again. nullopt where a sample failed to compose.
std::optional<std::int64_t> FitByHarmonics(const AngleError& error) {
  std::array<Extended, kHarmonicSamples> samples{};
  for (std::size_t k = 0; k < samples.size(); ++k) {
    samples[k] = error(static_cast<std::int64_t>(k) * kFullTurnUnits / kHarmonicSamples);
    if (samples[k] >= kFailedFit) return std::nullopt;
  }
  const Extended turn = 2 * std::acos(Extended{-1});
  Extended a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const Extended t = turn * static_cast<Extended>(k) / kHarmonicSamples;
    a1 += samples[k] * std::cos(t);
    b1 += samples[k] * std::sin(t);
    a2 += samples[k] * std::cos(2 * t);
    b2 += samples[k] * std::sin(2 * t);
  }
  // Only where the least value lies counts, so double precision serves on the polynomial.
  std::int64_t best = 0;
  double bestValue = 0;
  for (std::int64_t units = 0; units < kFullTurnUnits; units += kHarmonicGrid) {
    const double t = static_cast<double>(turn) * static_cast<double>(units) / kFullTurnUnits;
    const double c = std::cos(t), s = std::sin(t);
    const double value = static_cast<double>(a1) * c + static_cast<double>(b1) * s +
                         static_cast<double>(a2) * (2 * c * c - 1) + static_cast<double>(b2) * (2 * s * c);
    if (units == 0 || value < bestValue) {
      bestValue = value;
      best = units;
    }
  }
  return best;
}

}  // namespace

std::int64_t FitAngle(const AngleError& error) {
  if (const auto fit = FitByHarmonics(error)) return RefineAngle(error, *fit, kHarmonicReach);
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
  // Typed angles sit on the thousandths; a line that only a finer angle gives back is
  // looked for next to the fit.
  if (const auto typed = MatchNearOnGrid(fit, kProbes * kProbeStep, matches)) return typed;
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
