// The figure's placement fitted with its angles: the turn about its x axis that only the head
// group tells, the placement written as a person would have given it, and the placement alone
// fitted again to the angles read with it.
#include "compose/recognition/ReaderState.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "compose/recognition/FigureFrame.h"
#include "compose/recognition/LinearMoves.h"
#include "compose/recognition/PlacementAlgebra.h"
#include "figure/SlotTable.h"

namespace pawnsmith::reading {

namespace {

constexpr Extended kDegree = std::numbers::pi_v<Extended> / 180;
// The turns about the figure's x axis looked at for where its head stands: a round of this
// many, then rounds of as many about the best, each finer.
constexpr int kSplitSteps = 24;
constexpr int kSplitRounds = 4;
// A head that moves less than this (squared units, summed over the head group's lines) over a
// whole turn about the x axis does not tell the turn.
constexpr Extended kSplitUnseen = 1e-4L;
// The slack the angles are read with at a placement fitted with them (halves of a line's last
// decimal), how far that walk goes back and what it may spend, and the rounds of fitting the
// placement alone to the angles it read.
constexpr Extended kReadingSlack = 2.0L;
constexpr int kSlackWalkValues = 2;
constexpr long kSlackWalkPlacements = 800;
constexpr int kRefitSteps = 2;
constexpr Extended kRefitWithin = 0.95L;

// The sign with which the hips' pose angle turns the body about x, as TurnedAbout turns.
Extended HipsTurnSign() {
  static const Extended sign = [] {
    ProbeSetUp setUp;
    FigureProbe probe(setUp);
    PoseAngles pose;
    pose.*Facts(SlotHips).PoseAngle = 10;
    const TDATMatrix* torso = probe.Place(SlotTorso, pose);
    return torso && (*torso)(2, 1) * TurnedAbout(TDATMatrix::Identity(), 0, 10 * kDegree)(2, 1) > 0 ? 1.0L : -1.0L;
  }();
  return sign;
}

}  // namespace

bool Reader::SplitShows() const {
  return Has(SlotNeckwear) && !probe_.SetUp().Instructions[SlotNeckwear].empty() && (Has(SlotHead) || Has(SlotHat));
}

void Reader::PlaceFigure(const TDATMatrix& turn, const std::array<Extended, 3>& at) {
  ProbeSetUp setUp = probe_.SetUp();
  setUp.Placement = PlacementOf(turn, at);
  probe_.Change(setUp);
}

bool Reader::AppendLineOffsets(int slot, Numbers& out) {
  const TDATMatrix* m = probe_.Place(slot, pose_);
  if (!m) return false;
  const auto values = PlacementNumbers(*m);
  for (int k = 0; k < kLineNumbers; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out.push_back((values[i] - Line(slot).Written[i] * UnitOf(k)) / (UnitOf(k) / 2));
  }
  return true;
}

bool Reader::SettleSplit() {
  std::vector<int> heads;
  for (const int slot : {SlotHead, SlotHat})
    if (Has(slot)) heads.push_back(slot);
  // The hips' angle at the guess, from the lines it moves but the head group's.
  const auto read = FitAngle(Tracks(SlotHips, Constraints(SlotHips)));
  if (!read) return false;
  const TDATMatrix guess = placementTurn_;
  const Extended hips = *read, sign = HipsTurnSign();
  const auto missed = [&](Extended degrees) {
    PlaceFigure(TurnedAbout(guess, 0, degrees * kDegree), placementAt_);
    SetPoseAngle(SlotHips, hips - sign * degrees);
    Extended sum = 0;
    for (const int slot : heads) {
      const TDATMatrix* m = probe_.Place(slot, pose_);
      if (!m) return std::numeric_limits<Extended>::infinity();
      for (int c = 0; c < 3; ++c) {
        const Extended off = (*m)(c, 3) - Line(slot).Values[static_cast<std::size_t>(c)];
        sum += off * off;
      }
    }
    return sum;
  };
  // A round of turns, then finer rounds about the best.
  Extended best = 0, bestMissed = missed(0), worstMissed = bestMissed, step = 360.0L / kSplitSteps, from = 0;
  for (int round = 0; round < kSplitRounds; ++round) {
    for (int k = round == 0 ? 1 : -kSplitSteps / 2; k < (round == 0 ? kSplitSteps : kSplitSteps / 2 + 1); ++k) {
      const Extended at = from + k * step;
      const Extended m = missed(at);
      if (round == 0) worstMissed = std::max(worstMissed, m);
      if (m < bestMissed) {
        bestMissed = m;
        best = at;
      }
    }
    // Offsets along the figure's x axis alone move the head alike at every turn about it.
    if (round == 0 && worstMissed - bestMissed < kSplitUnseen) break;
    from = best;
    step /= kSplitSteps / 2;
  }
  if (worstMissed - bestMissed < kSplitUnseen) {
    PlaceFigure(guess, placementAt_);
    return false;
  }
  placementTurn_ = TurnedAbout(guess, 0, best * kDegree);
  PlaceFigure(placementTurn_, placementAt_);
  return true;
}

std::vector<FigurePlacement> Reader::SettlePlacement() {
  placementTurn_ = FigureRotation(lines_.Placements.front());
  placementAt_ = lines_.Placements.front().At;
  placement_ = PlacementOf(placementTurn_, placementAt_);
  Reset();
  walkLimit_ = budget_;
  if (!FitAll(true)) return {};
  // A turn with few decimals is found from the fit; a turn written in full must be close
  // enough for every line's rounding, and the angles must be their own: the angles are read
  // with some slack, then the placement alone is fitted to the lines they give.
  std::vector<FigurePlacement> written = WrittenPlacements(placementTurn_, placementAt_, SplitShows());
  if (written.front().Rotation && !IsShortTurn(*written.front().Rotation)) {
    const TDATMatrix fittedTurn = placementTurn_;
    const std::array<Extended, 3> fittedAt = placementAt_;
    slack_ = kReadingSlack;
    deriving_ = catalogue_ == nullptr;
    const long limit = walkLimit_;
    const bool walked = Walk(kSlackWalkValues, kSlackWalkPlacements);
    walkLimit_ = limit;
    slack_ = 0;
    if (walked && RefitPlacement()) {
      std::vector<FigurePlacement> refitted = WrittenPlacements(placementTurn_, placementAt_, SplitShows());
      written.insert(written.begin(), refitted.begin(), refitted.end());
    }
    placementTurn_ = fittedTurn;
    placementAt_ = fittedAt;
  }
  return written;
}

bool Reader::RefitPlacement() {
  std::vector<int> lines;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Has(slot)) lines.push_back(slot);
  const auto measure = [&](Numbers& out) {
    out.clear();
    for (const int slot : lines)
      if (!AppendLineOffsets(slot, out)) return false;
    return true;
  };
  Numbers base, moved;
  Derivatives derivatives(kPlacementMoves);
  for (int step = 0; step <= kRefitSteps; ++step) {
    PlaceFigure(placementTurn_, placementAt_);
    if (!measure(base)) return false;
    for (int p = 0; p < kPlacementMoves; ++p) {
      TDATMatrix turn = placementTurn_;
      std::array<Extended, 3> at = placementAt_;
      if (p < 3)
        turn = TurnedAbout(turn, p, kPlacementProbe);
      else
        at[static_cast<std::size_t>(p - 3)] += kPlacementProbe;
      PlaceFigure(turn, at);
      if (!measure(moved)) return false;
      Numbers& column = derivatives[static_cast<std::size_t>(p)];
      column.resize(base.size());
      for (std::size_t n = 0; n < base.size(); ++n) column[n] = (moved[n] - base[n]) / kPlacementProbe;
    }
    // Least squares first, then within every line's rounding.
    const auto move = step < kRefitSteps ? DampedMove(Normal(base, derivatives), kDamping)
                                         : MoveWithin(base, derivatives, Numbers(kPlacementMoves, 0), kRefitWithin);
    if (!move) break;
    for (int axis = 0; axis < 3; ++axis)
      placementTurn_ = TurnedAbout(placementTurn_, axis, (*move)[static_cast<std::size_t>(axis)]);
    for (std::size_t c = 0; c < 3; ++c) placementAt_[c] += (*move)[3 + c];
  }
  PlaceFigure(placementTurn_, placementAt_);
  return true;
}

}  // namespace pawnsmith::reading
