// Fitting a step's angles to its lines: least squares over the turn, refined together with
// the angles fitted before that the step pins, then moved into what writes every line as read.
#include "compose/recognition/SolverState.h"

#include <algorithm>
#include <cstdlib>

#include "compose/recognition/AngleSearch.h"
#include "compose/recognition/FigureTrial.h"
#include "ldraw/LineTokens.h"

namespace pawnsmith::solving {

namespace {

// The brackets a step's angles are fitted again in, together with those it refines.
constexpr std::array<std::int64_t, 6> kRefineReaches{50000, 5000, 500, 50000, 5000, 500};
constexpr std::array<std::int64_t, 3> kExcessReaches{500, 200, 50};
// How far apart the moves of an angle fitted before lie (in angle units).
constexpr std::int64_t kRefineProbe = 20;
constexpr std::int64_t kRefineProbes = 25;
constexpr std::int64_t kOwnProbe = 200;
constexpr std::int64_t kOwnProbes = 3;
// A fit that gives the lines back within this of a whole or tenth degree is moved onto it at
// once: an attachment's instruction read later must not make up for the fit's stray
// hundredths, or the catalogue's instruction, which the typed angle gives, no longer fits.
constexpr std::int64_t kSettleReach = kAngleUnitsPerDegree / 20;
constexpr std::int64_t kSettleGrid = kAngleUnitsPerDegree / 10;

// Whether two lines place their parts at the same written position (tokens 2 to 4).
bool SamePosition(std::string_view a, std::string_view b) {
  const LineTokens ta = TokenizeLine(a), tb = TokenizeLine(b);
  if (ta.Count < 5 || tb.Count < 5) return false;
  for (int i = 2; i <= 4; ++i)
    if (ta.At(i) != tb.At(i)) return false;
  return true;
}


}  // namespace

// Every line that came back so far and the step's own lines and positions.
bool Solver::LinesMatch(const FigureChoices& choices, const Step& step) {
  if (!composer_.Compose(choices) || !SameLines(step.Lines) || !SameLines(accepted_)) return false;
  for (int slot : step.Positions)
    if (!SamePosition(composer_.Line(slot), lines_.Text[static_cast<std::size_t>(slot)]))
      return false;
  return true;
}

bool Solver::SameLines(const std::vector<int>& slots) const {
  for (int slot : slots)
    if (composer_.Line(slot) != lines_.Text[static_cast<std::size_t>(slot)]) return false;
  return true;
}

// Least squares, or with excess how far the numbers lie outside what writes as read.
Extended Solver::Error(const FigureChoices& choices, const Step& step, bool withAccepted,
               bool excess) {
  if (!composer_.Compose(choices)) return kNoFit;
  Extended sum = 0;
  const auto add = [&](int slot) {
    const TDATMatrix& placement = composer_.Placement(slot);
    sum += excess ? LineExcess(placement, Read(slot)) : LineError(placement, Read(slot));
  };
  for (int slot : step.Lines) add(slot);
  if (withAccepted)
    for (int slot : accepted_) add(slot);
  for (int slot : step.Positions)
    sum += PositionError(composer_.Placement(slot), Read(slot));
  return sum;
}

bool Solver::FitAngles(const Step& step, bool thorough) {
  if (step.Angles.empty()) {
    if (!LinesMatch(choices_, step)) return false;
    if (thorough) return true;
    for (int slot : step.Likely)
      if (!SamePosition(composer_.Line(slot), lines_.Text[static_cast<std::size_t>(slot)]))
        return false;
    return true;
  }
  FigureChoices work = choices_;
  const auto angle = [&](int slot) -> std::int64_t& {
    return work.Angles[static_cast<std::size_t>(slot)];
  };
  const int own = step.Angles.front();
  if (step.Angles.size() == 1) {
    angle(own) = FitAngle([&](std::int64_t u) { angle(own) = u; return Error(work, step, false); });
  } else {
    const int other = step.Angles.back();
    const auto [a, b] = FitAnglePair([&](std::int64_t u, std::int64_t v) {
      angle(own) = u;
      angle(other) = v;
      return Error(work, step, false);
    });
    angle(own) = a;
    angle(other) = b;
  }
  const AngleMatch matches = [&](std::int64_t u) {
    angle(own) = u;
    return LinesMatch(work, step);
  };
  // The step's angles and those it refines, each in turn, in ever narrower brackets.
  std::vector<int> free = step.Angles;
  free.insert(free.end(), step.Refine.begin(), step.Refine.end());
  // Each angle moved onto the shortest value near it that still gives the lines back.
  const auto settle = [&] {
    for (const int slot : free) {
      const std::int64_t found = angle(slot);
      for (const std::int64_t shorter : ShorterDecimals(found)) {
        std::int64_t apart = std::llabs(shorter - found) % kFullTurnUnits;
        apart = std::min(apart, kFullTurnUnits - apart);
        if (shorter % kSettleGrid != 0 || apart > kSettleReach) continue;
        angle(slot) = shorter;
        if (LinesMatch(work, step)) break;
        angle(slot) = found;
      }
    }
    choices_ = work;
    return true;
  };
  // Most fits give the lines back at once; refining is for those that do not.
  if (matches(angle(own))) return settle();
  for (const std::int64_t reach : kRefineReaches)
    for (int slot : free)
      angle(slot) = RefineAngle([&](std::int64_t u) { angle(slot) = u; return Error(work, step, true); },
                                angle(slot), reach);
  // The least-squares fit may lie just outside what writes every line as read; the excess
  // is flat zero inside, so a few more turns of the angles move into it.
  if (matches(angle(own))) return settle();
  if (!thorough) return false;
  for (const std::int64_t reach : kExcessReaches)
    for (int slot : free)
      angle(slot) = RefineAngle(
          [&](std::int64_t u) { angle(slot) = u; return Error(work, step, true, true); },
          angle(slot), reach);
  const std::int64_t fit = angle(own);
  // (Each match tried moves the angle: the fit is kept for the searches after.)
  std::optional<std::int64_t> found = MatchNear(fit, matches);
  if (found) {
    angle(own) = *found;
    return settle();
  }
  angle(own) = fit;
  // Fitted one at a time, angles that pin each other (the hips under an arm turning about
  // another axis, a tool held far out under the hand, the arm and the hips) stop short of
  // lines that only all of them moved together give back.
  if (const auto moved = FitJointly(work, step)) {
    for (int slot : *moved)
      if (std::find(free.begin(), free.end(), slot) == free.end()) free.push_back(slot);
    return settle();
  }
  // The lines of a longer chain may pin an angle fitted before closer than its fit: each such
  // angle is moved a little too.
  for (int slot : step.Refine) {
    if (found) break;
    found = SearchAlongRefined(work, step, own, slot);
  }
  for (int slot : step.Refine) {
    if (found) break;
    const std::int64_t start = angle(slot);
    for (std::int64_t k = 1; k <= kRefineProbes && !found; ++k)
      for (const std::int64_t moved : {start + k * kRefineProbe, start - k * kRefineProbe}) {
        angle(slot) = NormalisedAngle(moved);
        for (std::int64_t j = -kOwnProbes; j <= kOwnProbes && !found; ++j)
          if (matches(NormalisedAngle(fit + j * kOwnProbe))) found = NormalisedAngle(fit + j * kOwnProbe);
        if (found) break;
      }
    if (!found) angle(slot) = start;
  }
  if (!found) return false;
  angle(own) = *found;
  return settle();
}

}  // namespace pawnsmith::solving
