// Walking an angle fitted before across the values that keep its lines, fitting the step's own
// angle for each: a later line of a chain may pin the earlier angle closer than its own line.
#include "compose/recognition/SolverState.h"

#include <algorithm>
#include <cstdlib>

#include "compose/recognition/AngleSearch.h"
#include "compose/recognition/FigureTrial.h"

namespace pawnsmith::solving {

namespace {

// Walking the values of an angle fitted before that keep its lines: the first step, how far
// at most, and how close the edge is found.
constexpr std::int64_t kEdgeStep = 25;
constexpr std::int64_t kEdgeReach = 20000;
constexpr std::int64_t kEdgeResolution = 5;
// How many values of that interval are tried, and how the step's own angle is fitted for each.
constexpr std::int64_t kIntervalSamples = 40;
// The finest decimal whose values the interval is searched for first (a thousandth of a
// degree), and how many such values at most.
constexpr std::int64_t kFinestGrid = kAngleUnitsPerDegree / 1000;
constexpr std::size_t kMostGridValues = 60;
constexpr std::int64_t kOwnReach = 60000;
constexpr std::int64_t kOwnNear = 6000;

// The upper body turns with the hips and each arm turns on it: moving the hips alone would turn
// the arms fitted before with them, so those arms turn back by as much and keep their lines.
void MoveAngle(FigureChoices& choices, const FigureChoices& base, int slot, std::int64_t value,
               int own) {
  choices.Angles[static_cast<std::size_t>(slot)] = NormalisedAngle(value);
  if (slot != SlotHips) return;
  const std::int64_t delta = value - base.Angles[SlotHips];
  for (const int arm : {SlotLeftArm, SlotRightArm})
    if (arm != own)
      choices.Angles[static_cast<std::size_t>(arm)] =
          NormalisedAngle(base.Angles[static_cast<std::size_t>(arm)] - delta);
}

}  // namespace

// Whether every line that came back so far still does.
bool Solver::AcceptedMatch(const FigureChoices& choices) {
  return composer_.Compose(choices) && SameLines(accepted_);
}

// The edge of the angles of slot that keep the accepted lines, walking from a value that
// does in direction (+1 or -1): steps that double until a line breaks, then halved.
std::int64_t Solver::AcceptedEdge(FigureChoices work, int slot, std::int64_t anchor, int direction,
                                  int own) {
  const FigureChoices base = work;
  const auto at = [&](std::int64_t value) { MoveAngle(work, base, slot, value, own); };
  std::int64_t inside = 0, outside = 0;
  for (std::int64_t reach = kEdgeStep;; reach *= 2) {
    at(anchor + direction * reach);
    if (!AcceptedMatch(work)) {
      outside = reach;
      break;
    }
    inside = reach;
    if (reach >= kEdgeReach) return anchor + direction * inside;
  }
  while (outside - inside > kEdgeResolution) {
    const std::int64_t middle = (inside + outside) / 2;
    at(anchor + direction * middle);
    (AcceptedMatch(work) ? inside : outside) = middle;
  }
  return anchor + direction * inside;
}

// A line further along a chain can pin an angle fitted before closer than that angle's own
// line: the values of the earlier angle that keep its lines are walked, nearest the joint
// fit first, and for each the step's own angle is fitted again and tried.
std::optional<std::int64_t> Solver::SearchAlongRefined(FigureChoices& work, const Step& step, int own,
                                                int slot) {
  const auto index = static_cast<std::size_t>(slot);
  const std::int64_t anchor = choices_.Angles[index];
  FigureChoices probe = choices_;
  probe.Angles[static_cast<std::size_t>(own)] = work.Angles[static_cast<std::size_t>(own)];
  if (!AcceptedMatch(choices_)) return std::nullopt;
  const std::int64_t low = AcceptedEdge(choices_, slot, anchor, -1, own);
  const std::int64_t high = AcceptedEdge(choices_, slot, anchor, +1, own);
  // The joint fit, unwrapped next to the anchor and held inside the interval.
  std::int64_t joint = work.Angles[index];
  if (joint - anchor > kFullTurnUnits / 2) joint -= kFullTurnUnits;
  if (anchor - joint > kFullTurnUnits / 2) joint += kFullTurnUnits;
  joint = std::clamp(joint, low, high);
  // Angles are typed with few decimals, so the values with the fewest come first (whole
  // degrees, then tenths, ...), each decimal nearest the joint fit first; then an even spread.
  std::vector<std::int64_t> candidates;
  for (std::int64_t grid = kAngleUnitsPerDegree; grid >= kFinestGrid; grid /= 10)
    for (std::int64_t value = (low + grid - 1) / grid * grid;
         value <= high && candidates.size() < kMostGridValues; value += grid)
      if (std::find(candidates.begin(), candidates.end(), value) == candidates.end())
        candidates.push_back(value);
  const std::int64_t stride = std::max<std::int64_t>(kEdgeResolution, (high - low) / kIntervalSamples);
  for (std::int64_t value = low; value <= high; value += stride) candidates.push_back(value);
  const auto decimals = [](std::int64_t value) {
    int count = 0;
    for (std::int64_t grid = kAngleUnitsPerDegree; value % grid != 0; grid /= 10) ++count;
    return count;
  };
  std::stable_sort(candidates.begin(), candidates.end(), [&](std::int64_t a, std::int64_t b) {
    const int da = decimals(a), db = decimals(b);
    if (da != db) return da < db;
    return std::llabs(a - joint) < std::llabs(b - joint);
  });
  const std::int64_t ownStart = work.Angles[static_cast<std::size_t>(own)];
  for (const std::int64_t value : candidates) {
    MoveAngle(probe, choices_, slot, value, own);
    std::int64_t& mine = probe.Angles[static_cast<std::size_t>(own)];
    mine = RefineAngle([&](std::int64_t u) { mine = u; return Error(probe, step, false); },
                       ownStart, kOwnReach);
    // The fit is off by the rounding of the lines read, a few hundredths of a degree.
    if (const auto found = MatchNearOnGrid(mine, kOwnNear, [&](std::int64_t u) {
          mine = u;
          return LinesMatch(probe, step);
        })) {
      work = probe;
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace pawnsmith::solving
