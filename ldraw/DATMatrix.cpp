#include "ldraw/DATMatrix.h"

namespace pawnsmith {

TDATMatrix TDATMatrix::Identity() {
  TDATMatrix identity;
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1;
  return identity;
}

namespace {

bool IsAffine(const TDATMatrix& m) {
  return m.m[3][0] == 0 && m.m[3][1] == 0 && m.m[3][2] == 0 && m.m[3][3] == 1;
}

}  // namespace

TDATMatrix MultiplyMatrices(const TDATMatrix& a, const TDATMatrix& b) {
  // The product is made in a matrix of its own, so that a or b may be where it goes.
  TDATMatrix result;
  // Placements keep the last row (0, 0, 0, 1): the terms it zeroes add nothing but the sign of
  // a zero, which no number written or computed from a placement tells apart.
  if (IsAffine(a) && IsAffine(b)) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        Extended sum = a.m[r][0] * b.m[0][c];
        sum += a.m[r][1] * b.m[1][c];
        sum += a.m[r][2] * b.m[2][c];
        result.m[r][c] = sum;
      }
      Extended sum = a.m[r][0] * b.m[0][3];
      sum += a.m[r][1] * b.m[1][3];
      sum += a.m[r][2] * b.m[2][3];
      sum += a.m[r][3];
      result.m[r][3] = sum;
    }
    result.m[3] = {0, 0, 0, 1};
    return result;
  }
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
