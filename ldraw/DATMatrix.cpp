/*
 * Supplies the identity and the product from which element placements are composed.
 */
#include "ldraw/DATMatrix.h"

namespace pawnsmith {

TDATMatrix TDATMatrix::Identity() {
  TDATMatrix identity;
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1;
  return identity;
}

// On column vectors the product applies B first, then A, so swapping the operands changes the
// placement.
TDATMatrix MultiplyMatrices(const TDATMatrix& A, const TDATMatrix& B) {
  const TDATMatrix a = A;
  const TDATMatrix b = B;
  TDATMatrix result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      Extended sum = a.m[r][0] * b.m[0][c];
      sum += a.m[r][1] * b.m[1][c];
      sum += a.m[r][2] * b.m[2][c];
      sum += a.m[r][3] * b.m[3][c];
      result.m[r][c] = sum;
    }
  }
  return result;
}

}  // namespace pawnsmith
