// One angle read from the sinusoids of the numbers it moves: the fit, and the range around it.
#include "compose/recognition/AngleReading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "compose/editor/FigureChoices.h"

namespace pawnsmith {

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kDegree = kPi / 180;
// How far around the fit the range is looked for: a fit from written numbers is off by a few
// hundredths of a degree at most.
constexpr Extended kWindow = 2 * kDegree;
// A number whose sinusoid swings less than this does not move with the angle.
constexpr Extended kNoSwing = 1e-12L;

// Ranges are found in double precision: they only choose the values the exact check is put to.
struct Interval {
  double Low, High;
};

// Where within the window a number writes as read, as sorted intervals.
std::vector<Interval> Feasible(const NumberTrack& t, double from, double to) {
  const double c0 = static_cast<double>(t.C0), low = static_cast<double>(t.Low), high = static_cast<double>(t.High);
  const double amplitude = std::hypot(static_cast<double>(t.C1), static_cast<double>(t.C2));
  const double phase = std::atan2(static_cast<double>(t.C2), static_cast<double>(t.C1));
  const auto inside = [&](double a) {
    const double v = c0 + amplitude * std::cos(a - phase);
    return v >= low && v <= high;
  };
  if (amplitude < static_cast<double>(kNoSwing)) {
    if (c0 >= low && c0 <= high) return {{from, to}};
    return {};
  }
  // The crossings of both bounds: C0 + A cos(a - phase) = bound.
  constexpr double kTurn = 2 * std::numbers::pi;
  double cuts[2 + 2 * 2 * 2];
  std::size_t count = 0;
  cuts[count++] = from;
  cuts[count++] = to;
  for (const double bound : {low, high}) {
    const double c = (bound - c0) / amplitude;
    if (c < -1 || c > 1) continue;
    const double spread = std::acos(c);
    for (const double root : {phase + spread, phase - spread}) {
      // The turn of the root that falls in the window (the window is far narrower than a turn).
      const double turned = root + kTurn * std::ceil((from - root) / kTurn);
      if (turned <= to && count < std::size(cuts)) cuts[count++] = turned;
    }
  }
  // A handful of cuts: sorted by insertion.
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  std::vector<Interval> out;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    if (cuts[i + 1] <= cuts[i]) continue;
    if (!inside((cuts[i] + cuts[i + 1]) / 2)) continue;
    if (!out.empty() && out.back().High >= cuts[i])
      out.back().High = cuts[i + 1];
    else
      out.push_back({cuts[i], cuts[i + 1]});
  }
  return out;
}

std::vector<Interval> Intersect(const std::vector<Interval>& a, const std::vector<Interval>& b) {
  std::vector<Interval> out;
  for (const Interval& x : a)
    for (const Interval& y : b) {
      const double low = std::max(x.Low, y.Low), high = std::min(x.High, y.High);
      if (low <= high) out.push_back({low, high});
    }
  return out;
}

}  // namespace

bool Swings(const NumberTrack& track) { return std::hypot(track.C1, track.C2) >= kNoSwing; }

NumberTrack TrackFromSamples(Extended at0, Extended at90, Extended at180, Extended low, Extended high,
                             Extended weight) {
  NumberTrack t;
  t.C0 = (at0 + at180) / 2;
  t.C1 = (at0 - at180) / 2;
  t.C2 = at90 - t.C0;
  t.Low = low;
  t.High = high;
  t.Weight = weight;
  return t;
}

std::optional<Extended> FitAngle(const std::vector<NumberTrack>& tracks) {
  // Least squares in (cos a, sin a), each number measured against the middle of its values.
  Extended cc = 0, cs = 0, ss = 0, rc = 0, rs = 0;
  for (const NumberTrack& t : tracks) {
    const Extended target = (t.Low + t.High) / 2 - t.C0;
    cc += t.Weight * t.C1 * t.C1;
    cs += t.Weight * t.C1 * t.C2;
    ss += t.Weight * t.C2 * t.C2;
    rc += t.Weight * t.C1 * target;
    rs += t.Weight * t.C2 * target;
  }
  const Extended det = cc * ss - cs * cs;
  if (!(std::fabs(det) > 0)) return std::nullopt;
  const Extended c = (rc * ss - rs * cs) / det;
  const Extended s = (cc * rs - cs * rc) / det;
  return std::atan2(s, c) / kDegree;
}

std::optional<AngleRange> ReadAngleRange(const std::vector<NumberTrack>& tracks) {
  const std::optional<Extended> fitted = FitAngle(tracks);
  if (!fitted) return std::nullopt;
  const double fit = static_cast<double>(*fitted * kDegree), window = static_cast<double>(kWindow);

  std::vector<Interval> feasible{{fit - window, fit + window}};
  for (const NumberTrack& t : tracks) {
    feasible = Intersect(feasible, Feasible(t, fit - window, fit + window));
    if (feasible.empty()) return std::nullopt;
  }
  // The interval holding the fit, else the nearest.
  const Interval* best = &feasible.front();
  double bestApart = -1;
  for (const Interval& i : feasible) {
    const double apart = fit < i.Low ? i.Low - fit : fit > i.High ? fit - i.High : 0;
    if (bestApart < 0 || apart < bestApart) {
      best = &i;
      bestApart = apart;
    }
  }
  return AngleRange{*fitted, best->Low / kDegree, best->High / kDegree};
}

std::vector<std::int64_t> PlausibleUnits(Extended low, Extended high, Extended near, int perDecimal) {
  std::vector<std::int64_t> out;
  const Extended unitsPerDegree = static_cast<Extended>(kAngleUnitsPerDegree);
  const auto lowUnits = static_cast<std::int64_t>(std::ceil(low * unitsPerDegree));
  const auto highUnits = static_cast<std::int64_t>(std::floor(high * unitsPerDegree));
  const auto nearUnits = static_cast<std::int64_t>(std::llround(near * unitsPerDegree));
  if (lowUnits > highUnits) {
    // Narrower than a unit: the nearest unit, which the exact check may still take.
    out.push_back(NormalisedAngleUnits(nearUnits));
    return out;
  }
  for (std::int64_t step = kAngleUnitsPerDegree; step >= 1; step /= 10) {
    // The multiples of step in the range, nearest to `near` first.
    const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const std::int64_t first = -floorDiv(-lowUnits, step) * step, last = floorDiv(highUnits, step) * step;
    if (first > last) continue;
    std::int64_t centre = std::clamp<std::int64_t>(floorDiv(nearUnits, step) * step, first, last);
    std::vector<std::int64_t> found;
    for (std::int64_t below = centre, above = centre + step; static_cast<int>(found.size()) < perDecimal;) {
      const bool canBelow = below >= first, canAbove = above <= last;
      if (!canBelow && !canAbove) break;
      const bool takeBelow = canBelow && (!canAbove || nearUnits - below <= above - nearUnits);
      if (takeBelow) {
        found.push_back(below);
        below -= step;
      } else {
        found.push_back(above);
        above += step;
      }
    }
    for (const std::int64_t units : found) {
      const std::int64_t normal = NormalisedAngleUnits(units);
      if (std::find(out.begin(), out.end(), normal) == out.end()) out.push_back(normal);
    }
  }
  return out;
}

}  // namespace pawnsmith
