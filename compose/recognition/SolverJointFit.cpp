// Fitting a step's angles together with every angle before it on the chain, and with those that
// must follow to keep the lines that came back: a tool held far out, or a hand, can pin the
// hips and the arm closer than their own lines did, and then they must move together (the
// old arms turn about an axis off the hips', so neither can move alone). Gauss-Newton over the
// numbers of the lines, first by least squares, then into what writes every number as read.
#include "compose/recognition/SolverState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "compose/recognition/AngleSearch.h"
#include "compose/recognition/FigureTrial.h"

namespace pawnsmith::solving {

namespace {

// The rounds of least squares, and of moving into the rounding of every number.
constexpr int kLeastSquaresRounds = 6;
constexpr int kIntoRoundingRounds = 4;
// The move of an angle that its derivatives are measured by (a hundredth of a degree: well
// above the float the pose turns by, well below what bends the numbers' paths).
constexpr std::int64_t kDerivativeProbe = kAngleUnitsPerDegree / 100;
// No round moves an angle further: a fit that wants more was another pose.
constexpr Extended kMostMove = kAngleUnitsPerDegree;
// Least squares ends once no angle moves by more than this.
constexpr Extended kSettled = 1;
// Half the last written decimal of a position and of a matrix cell: residuals are in these.
constexpr Extended kHalfPositionDecimal = 0.005L;
constexpr Extended kHalfCellDecimal = 0.0005L;
// Where the move that makes the largest residual least leaves one outside its rounding, the
// aims it is moved within next: a number of the lines read may lie a ten-thousandth of its
// rounding from the edge.
constexpr std::array<Extended, 2> kAims{0.999L, 0.99999L};
// The damping of the least-squares moves (Levenberg-Marquardt) at the start, how much it grows
// for a move that did not lower the error, and how many moves a round tries.
constexpr Extended kStartDamping = 1e-6L;
constexpr Extended kDampingGrowth = 10;
constexpr int kDampingAttempts = 10;

Extended Worst(const Numbers& residuals) {
  Extended worst = 0;
  for (const Extended r : residuals) worst = std::max(worst, std::fabs(r));
  return worst;
}

Extended SumOfSquares(const Numbers& residuals) {
  Extended sum = 0;
  for (const Extended r : residuals) sum += r * r;
  return sum;
}

}  // namespace

std::vector<int> Solver::JointAngles(const Step& step) const {
  std::array<bool, FigureSlotCount> own{}, disturbed{};
  for (const auto* list : {&step.Lines, &step.Positions})
    for (int slot : *list) own[static_cast<std::size_t>(slot)] = true;
  const auto movesAny = [](int angle, const std::array<bool, FigureSlotCount>& lines) {
    const auto moved = SlotsMovedBy(angle);
    for (std::size_t s = 0; s < moved.size(); ++s)
      if (moved[s] && lines[s]) return true;
    return false;
  };
  std::vector<int> angles;
  for (int angle = 0; angle < FigureSlotCount; ++angle)
    if (SlotHasAngleBox(angle) && movesAny(angle, own)) angles.push_back(angle);
  const auto moves = [&](int slot) {
    return std::any_of(angles.begin(), angles.end(),
                       [&](int angle) { return SlotsMovedBy(angle)[static_cast<std::size_t>(slot)]; });
  };
  for (int slot : accepted_)
    if (moves(slot)) disturbed[static_cast<std::size_t>(slot)] = true;
  for (int angle = 0; angle < FigureSlotCount; ++angle)
    if (SlotHasAngleBox(angle) && std::find(angles.begin(), angles.end(), angle) == angles.end() &&
        movesAny(angle, disturbed))
      angles.push_back(angle);
  return angles;
}

// Each number of the lines that came back and of the step's lines, and each coordinate of the
// step's positions, off what was read, in halves of its last written decimal.
bool Solver::JointResiduals(const FigureChoices& choices, const Step& step,
                            Numbers& out) {
  out.clear();
  if (!composer_.Compose(choices)) return false;
  const auto add = [&](int slot, bool positionOnly) {
    const TDATMatrix& placed = composer_.Placement(slot);
    const TDATMatrix& read = Read(slot);
    for (int r = 0; r < 3; ++r)
      for (int c = positionOnly ? 3 : 0; c < 4; ++c)
        out.push_back((placed(r, c) - read(r, c)) / (c == 3 ? kHalfPositionDecimal : kHalfCellDecimal));
  };
  for (int slot : accepted_) add(slot, false);
  for (int slot : step.Lines) add(slot, false);
  for (int slot : step.Positions) add(slot, true);
  return true;
}

// The residuals at the choices and their derivatives by each of the angles.
bool Solver::JointDerivatives(const FigureChoices& choices, const Step& step,
                              const std::vector<int>& angles, Numbers& residuals,
                              Derivatives& derivative) {
  if (!JointResiduals(choices, step, residuals)) return false;
  derivative.resize(angles.size());
  Numbers moved;
  for (std::size_t k = 0; k < angles.size(); ++k) {
    FigureChoices probe = choices;
    auto& angle = probe.Angles[static_cast<std::size_t>(angles[k])];
    angle = NormalisedAngle(angle + kDerivativeProbe);
    if (!JointResiduals(probe, step, moved)) return false;
    derivative[k].resize(moved.size());
    for (std::size_t i = 0; i < moved.size(); ++i)
      derivative[k][i] = (moved[i] - residuals[i]) / kDerivativeProbe;
  }
  return true;
}

namespace {

// The angles moved by a move, held within reach; the largest part of the move.
Extended MoveAngles(FigureChoices& choices, const std::vector<int>& angles, const Numbers& move) {
  Extended largest = 0;
  for (std::size_t k = 0; k < angles.size(); ++k) {
    const Extended by = std::clamp(move[k], -kMostMove, kMostMove);
    largest = std::max(largest, std::fabs(by));
    auto& angle = choices.Angles[static_cast<std::size_t>(angles[k])];
    angle = NormalisedAngle(angle + std::llround(by));
  }
  return largest;
}

}  // namespace

// Least squares first, which lands near the middle of what the lines allow; then moves into
// the rounding of every number.
std::optional<std::vector<int>> Solver::FitJointly(FigureChoices& work, const Step& step) {
  const std::vector<int> angles = JointAngles(step);
  const std::size_t n = angles.size();
  if (n == 0) return std::nullopt;
  FigureChoices fit = work;
  Numbers residuals, trial;
  Derivatives derivative;
  Extended damping = kStartDamping;
  for (int round = 0; round < kLeastSquaresRounds; ++round) {
    if (!JointDerivatives(fit, step, angles, residuals, derivative)) return std::nullopt;
    const NormalEquations equations = Normal(residuals, derivative);
    // Levenberg-Marquardt: a move is taken only where it lowers the error, damped more each
    // time one does not.
    const Extended before = SumOfSquares(residuals);
    Extended largest = 0;
    bool moved = false;
    for (int attempt = 0; attempt < kDampingAttempts && !moved; ++attempt) {
      const auto move = DampedMove(equations, damping);
      if (!move) return std::nullopt;
      FigureChoices next = fit;
      largest = MoveAngles(next, angles, *move);
      if (JointResiduals(next, step, trial) && SumOfSquares(trial) < before) {
        fit = next;
        damping = std::max(kStartDamping, damping / kDampingGrowth);
        moved = true;
      } else {
        damping *= kDampingGrowth;
      }
    }
    if (!moved || largest < kSettled) break;
  }
  for (int round = 0; round < kIntoRoundingRounds; ++round) {
    if (!JointResiduals(fit, step, residuals)) return std::nullopt;
    if (Worst(residuals) <= 1 && LinesMatch(fit, step)) {
      work = fit;
      return angles;
    }
    if (!JointDerivatives(fit, step, angles, residuals, derivative)) return std::nullopt;
    auto move = LeastLargestMove(residuals, derivative);
    if (!move) return std::nullopt;
    for (const Extended aim : kAims)
      if (const auto within = MoveWithin(residuals, derivative, *move, aim)) {
        move = within;
        break;
      }
    MoveAngles(fit, angles, *move);
  }
  if (!LinesMatch(fit, step)) return std::nullopt;
  work = fit;
  return angles;
}

}  // namespace pawnsmith::solving
