#pragma once
// The linear steps of fitting a few angles to many numbers at once: given each number's
// residual and its derivative by each angle, the move of the angles that least squares or
// every residual within an aim asks for. Residuals are in halves of the number's last written
// decimal, so that within 1 it writes as read.
#include <optional>
#include <vector>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

using Numbers = std::vector<Extended>;
// One row per angle: Derivatives[k][i] is number i's derivative by angle k.
using Derivatives = std::vector<Numbers>;

// The normal equations of the residuals weighted (all alike where weight is empty).
struct NormalEquations {
  std::vector<Numbers> Matrix;
  Numbers Right;  // minus the weighted derivatives times the residuals
};
NormalEquations Normal(const Numbers& residuals, const Derivatives& derivatives,
                       const Numbers& weight = {});

// The least-squares move with the diagonal raised by damping times itself (Levenberg-
// Marquardt); nullopt where the equations are singular.
std::optional<Numbers> DampedMove(const NormalEquations& equations, Extended damping);

// A move from start that puts every residual that follows the angles within aim (projections
// onto each number's slab in turn); nullopt where the sweeps do not close in on one.
std::optional<Numbers> MoveWithin(const Numbers& residuals, const Derivatives& derivatives,
                                  Numbers start, Extended aim);

// The residuals after a move, by the derivatives.
Numbers Moved(const Numbers& residuals, const Derivatives& derivatives, const Numbers& move);

}  // namespace pawnsmith
