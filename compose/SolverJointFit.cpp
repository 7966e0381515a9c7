// Fitting a step's angles together with every angle before it on the chain, and with those that
// must follow to keep the lines that came back: a tool held far out, or a hand, can pin the
// hips and the arm closer than their own lines did, and then they must move together (the
// old arms turn about an axis off the hips', so neither can move alone). Gauss-Newton over the
// numbers of the lines, first by least squares, then into what writes every number as read.
#include "compose/SolverState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "compose/AngleSearch.h"
#include "compose/FigureTrial.h"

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
// The rounds of Lawson's reweighting that close in on the move that keeps the numbers
// furthest inside their rounding.
constexpr int kLawsonRounds = 300;
// Where that leaves a number outside what the tightest aim allows, the sweeps that each move
// the angles the least way into one number's rounding in turn, and how close to the aim they
// must end: a number of the lines read may lie a ten-thousandth of its rounding from the edge.
constexpr std::array<Extended, 2> kAims{0.999L, 0.99999L};
constexpr int kSweeps = 2000;
constexpr Extended kSweepTolerance = 1e-6L;
// A number whose derivatives are all below this does not follow the angles being fitted.
constexpr Extended kFixedNumber = 1e-18L;
// The damping of the least-squares moves (Levenberg-Marquardt) at the start, how much it grows
// for a move that did not lower the error, and how many moves a round tries; and what keeps
// the equations solvable where an angle barely moves the lines.
constexpr Extended kStartDamping = 1e-6L;
constexpr Extended kDampingGrowth = 10;
constexpr int kDampingAttempts = 10;
constexpr Extended kLeastDamping = 1e-12L;

// The normal equations a x = b solved in place, by elimination with the largest pivot; false
// where they are singular.
bool SolveInPlace(std::vector<std::vector<Extended>>& a, std::vector<Extended>& b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    if (a[pivot][col] == 0) return false;
    std::swap(a[pivot], a[col]);
    std::swap(b[pivot], b[col]);
    for (std::size_t row = col + 1; row < n; ++row) {
      const Extended factor = a[row][col] / a[col][col];
      for (std::size_t k = col; k < n; ++k) a[row][k] -= factor * a[col][k];
      b[row] -= factor * b[col];
    }
  }
  for (std::size_t col = n; col-- > 0;) {
    for (std::size_t k = col + 1; k < n; ++k) b[col] -= a[col][k] * b[k];
    b[col] /= a[col][col];
  }
  return true;
}

Extended Worst(const std::vector<Extended>& residuals) {
  Extended worst = 0;
  for (const Extended r : residuals) worst = std::max(worst, std::fabs(r));
  return worst;
}

Extended SumOfSquares(const std::vector<Extended>& residuals) {
  Extended sum = 0;
  for (const Extended r : residuals) sum += r * r;
  return sum;
}

// The move of the angles, as far as the derivatives tell, that keeps the number furthest from
// what was read closest to it (the angles that leave every other line the most room): each
// number weighs in by how far off it was the round before (Lawson's reweighting of least
// squares, which closes in on the least largest error). Numbers that do not follow the angles
// have no say.
std::optional<std::vector<Extended>> LeastLargestMove(
    const std::vector<Extended>& residuals, const std::vector<std::vector<Extended>>& derivative) {
  const std::size_t n = derivative.size(), m = residuals.size();
  std::vector<Extended> weight(m, 0);
  for (std::size_t i = 0; i < m; ++i) {
    Extended norm = 0;
    for (std::size_t k = 0; k < n; ++k) norm += derivative[k][i] * derivative[k][i];
    if (norm >= kFixedNumber) weight[i] = 1;
  }
  std::optional<std::vector<Extended>> best;
  Extended bestLargest = 0;
  for (int round = 0; round < kLawsonRounds; ++round) {
    std::vector<std::vector<Extended>> normal(n, std::vector<Extended>(n, 0));
    std::vector<Extended> right(n, 0);
    for (std::size_t i = 0; i < m; ++i) {
      if (weight[i] == 0) continue;
      for (std::size_t j = 0; j < n; ++j) {
        right[j] -= weight[i] * derivative[j][i] * residuals[i];
        for (std::size_t k = 0; k < n; ++k)
          normal[j][k] += weight[i] * derivative[j][i] * derivative[k][i];
      }
    }
    for (std::size_t j = 0; j < n; ++j) normal[j][j] += kLeastDamping * (1 + normal[j][j]);
    if (!SolveInPlace(normal, right)) return best;
    Extended largest = 0, total = 0;
    for (std::size_t i = 0; i < m; ++i) {
      if (weight[i] == 0) continue;
      Extended value = residuals[i];
      for (std::size_t k = 0; k < n; ++k) value += derivative[k][i] * right[k];
      largest = std::max(largest, std::fabs(value));
      weight[i] *= std::fabs(value);
      total += weight[i];
    }
    if (!best || largest < bestLargest) {
      best = right;
      bestLargest = largest;
    }
    if (total == 0) break;
    for (Extended& w : weight) w /= total;
  }
  return best;
}

// The move from start that puts every number that follows the angles within aim of what was
// read, as far as the derivatives tell (projections onto each number's slab in turn, whose
// crossing is the sliver sought); nullopt where the sweeps do not close in on one.
std::optional<std::vector<Extended>> IntoRounding(const std::vector<Extended>& residuals,
                                                  const std::vector<std::vector<Extended>>& derivative,
                                                  std::vector<Extended> move, Extended aim) {
  const std::size_t n = derivative.size();
  std::vector<Extended> norm(residuals.size(), 0);
  for (std::size_t i = 0; i < residuals.size(); ++i)
    for (std::size_t k = 0; k < n; ++k) norm[i] += derivative[k][i] * derivative[k][i];
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    Extended furthest = 0;
    for (std::size_t i = 0; i < residuals.size(); ++i) {
      if (norm[i] < kFixedNumber) continue;
      Extended value = residuals[i];
      for (std::size_t k = 0; k < n; ++k) value += derivative[k][i] * move[k];
      const Extended over = std::fabs(value) - aim;
      if (over <= 0) continue;
      furthest = std::max(furthest, over);
      const Extended scale = std::copysign(over, value) / norm[i];
      for (std::size_t k = 0; k < n; ++k) move[k] -= scale * derivative[k][i];
    }
    if (furthest < kSweepTolerance) return move;
  }
  return std::nullopt;
}

}  // namespace

std::vector<int> Solver::JointAngles(const Step& step) const {
  std::array<bool, FigureSlotCount> own{}, disturbed{};
  for (const auto* list : {&step.Lines, &step.Positions})
    for (int slot : *list) own[static_cast<std::size_t>(slot)] = true;
  const auto movesAny = [](int angle, const std::array<bool, FigureSlotCount>& lines) {
    const auto moved = Moves(angle);
    for (std::size_t s = 0; s < moved.size(); ++s)
      if (moved[s] && lines[s]) return true;
    return false;
  };
  std::vector<int> angles;
  for (int angle = 0; angle < FigureSlotCount; ++angle)
    if (SlotHasAngleBox(angle) && movesAny(angle, own)) angles.push_back(angle);
  const auto moves = [&](int slot) {
    return std::any_of(angles.begin(), angles.end(),
                       [&](int angle) { return Moves(angle)[static_cast<std::size_t>(slot)]; });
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
                            std::vector<Extended>& out) {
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
                              const std::vector<int>& angles, std::vector<Extended>& residuals,
                              std::vector<std::vector<Extended>>& derivative) {
  if (!JointResiduals(choices, step, residuals)) return false;
  derivative.resize(angles.size());
  std::vector<Extended> moved;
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
Extended Moved(FigureChoices& choices, const std::vector<int>& angles, const std::vector<Extended>& move) {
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
  std::vector<Extended> residuals, trial;
  std::vector<std::vector<Extended>> derivative;
  Extended damping = kStartDamping;
  for (int round = 0; round < kLeastSquaresRounds; ++round) {
    if (!JointDerivatives(fit, step, angles, residuals, derivative)) return std::nullopt;
    std::vector<std::vector<Extended>> normal(n, std::vector<Extended>(n, 0));
    std::vector<Extended> right(n, 0);
    for (std::size_t i = 0; i < residuals.size(); ++i)
      for (std::size_t j = 0; j < n; ++j) {
        right[j] -= derivative[j][i] * residuals[i];
        for (std::size_t k = 0; k < n; ++k) normal[j][k] += derivative[j][i] * derivative[k][i];
      }
    // Levenberg-Marquardt: a move is taken only where it lowers the error, damped more each
    // time one does not.
    const Extended before = SumOfSquares(residuals);
    Extended largest = 0;
    bool moved = false;
    for (int attempt = 0; attempt < kDampingAttempts && !moved; ++attempt) {
      auto a = normal;
      auto b = right;
      for (std::size_t j = 0; j < n; ++j) a[j][j] += damping * a[j][j] + kLeastDamping;
      if (!SolveInPlace(a, b)) return std::nullopt;
      FigureChoices next = fit;
      largest = Moved(next, angles, b);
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
    if (!JointDerivatives(fit, step, angles, residuals, derivative)) return std::nullopt;
    if (Worst(residuals) <= 1 && LinesMatch(fit, step)) {
      work = fit;
      return angles;
    }
    auto move = LeastLargestMove(residuals, derivative);
    if (!move) return std::nullopt;
    for (const Extended aim : kAims)
      if (const auto inside = IntoRounding(residuals, derivative, *move, aim)) {
        move = inside;
        break;
      }
    Moved(fit, angles, *move);
  }
  if (!LinesMatch(fit, step)) return std::nullopt;
  work = fit;
  return angles;
}

}  // namespace pawnsmith::solving
