// Moves of a few angles against many numbers, from the numbers' derivatives alone.
#include "compose/recognition/LinearMoves.h"

#include <algorithm>
#include <cmath>

namespace pawnsmith {

namespace {

// The sweeps of projections, with how close to the aim they must end.
constexpr int kSweeps = 2000;
constexpr Extended kSweepTolerance = 1e-6L;
// A number whose derivatives are all below this does not follow the angles.
constexpr Extended kFixedNumber = 1e-18L;
// Keeps the equations solvable where an angle barely moves the numbers: a share of the
// diagonal, and a floor far below any derivative's square.
constexpr Extended kLeastDamping = 1e-12L;
constexpr Extended kDampingFloor = 1e-30L;

// a x = b solved in place, by elimination with the largest pivot; false where singular.
bool SolveInPlace(std::vector<Numbers>& a, Numbers& b) {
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

// Each number's squared derivative by all the angles.
Numbers SquaredNorms(const Derivatives& derivatives, std::size_t count) {
  Numbers norm(count, 0);
  for (const Numbers& by : derivatives)
    for (std::size_t i = 0; i < count; ++i) norm[i] += by[i] * by[i];
  return norm;
}

}  // namespace

NormalEquations Normal(const Numbers& residuals, const Derivatives& derivatives,
                       const Numbers& weight) {
  const std::size_t n = derivatives.size();
  const std::size_t count = residuals.size();
  NormalEquations equations{std::vector<Numbers>(n, Numbers(n, 0)), Numbers(n, 0)};
  // Each angle's derivatives weighted once; most numbers follow only a few of the angles, and
  // the matrix is symmetric.
  Numbers weighted(count);
  for (std::size_t j = 0; j < n; ++j) {
    const Numbers& by = derivatives[j];
    Extended right = 0;
    for (std::size_t i = 0; i < count; ++i) {
      weighted[i] = weight.empty() ? by[i] : weight[i] * by[i];
      right -= weighted[i] * residuals[i];
    }
    equations.Right[j] = right;
    for (std::size_t k = j; k < n; ++k) {
      const Numbers& other = derivatives[k];
      Extended sum = 0;
      for (std::size_t i = 0; i < count; ++i)
        if (weighted[i] != 0) sum += weighted[i] * other[i];
      equations.Matrix[j][k] = equations.Matrix[k][j] = sum;
    }
  }
  return equations;
}

std::optional<Numbers> DampedMove(const NormalEquations& equations, Extended damping) {
  std::vector<Numbers> a = equations.Matrix;
  Numbers b = equations.Right;
  for (std::size_t j = 0; j < b.size(); ++j)
    a[j][j] += (damping + kLeastDamping) * a[j][j] + kDampingFloor;
  if (!SolveInPlace(a, b)) return std::nullopt;
  return b;
}

Numbers Moved(const Numbers& residuals, const Derivatives& derivatives, const Numbers& move) {
  Numbers out = residuals;
  for (std::size_t k = 0; k < derivatives.size(); ++k)
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += derivatives[k][i] * move[k];
  return out;
}

// Each projection moves the angles the least way that brings one number within the aim.
std::optional<Numbers> MoveWithin(const Numbers& residuals, const Derivatives& derivatives,
                                  Numbers move, Extended aim) {
  const Numbers norm = SquaredNorms(derivatives, residuals.size());
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    Extended furthest = 0;
    for (std::size_t i = 0; i < residuals.size(); ++i) {
      if (norm[i] < kFixedNumber) continue;
      Extended value = residuals[i];
      for (std::size_t k = 0; k < derivatives.size(); ++k) value += derivatives[k][i] * move[k];
      const Extended over = std::fabs(value) - aim;
      if (over <= 0) continue;
      furthest = std::max(furthest, over);
      const Extended scale = std::copysign(over, value) / norm[i];
      for (std::size_t k = 0; k < derivatives.size(); ++k) move[k] -= scale * derivatives[k][i];
    }
    if (furthest < kSweepTolerance) return move;
  }
  return std::nullopt;
}

}  // namespace pawnsmith
