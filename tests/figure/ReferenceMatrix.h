#pragma once
// Plain 4x4 transforms in extended precision, written from the textbook formulas and kept apart
// from the code under test, for computing expected placements.
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "ldraw/DATBase.h"

namespace pawnsmith::test {

using M4 = std::array<std::array<long double, 4>, 4>;

inline M4 Identity4() {
  M4 m{};
  for (int i = 0; i < 4; ++i) m[i][i] = 1;
  return m;
}

inline M4 operator*(const M4& a, const M4& b) {
  M4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

inline M4 Translation(long double x, long double y, long double z) {
  M4 m = Identity4();
  m[0][3] = x;
  m[1][3] = y;
  m[2][3] = z;
  return m;
}

inline long double Radians(long double degrees) {
  return degrees * std::numbers::pi_v<long double> / 180;
}

// Rx(a): rows (1, 0, 0), (0, cos a, -sin a), (0, sin a, cos a); likewise Ry and Rz.
inline M4 Rx(long double degrees) {
  const long double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  M4 m = Identity4();
  m[1][1] = c;
  m[1][2] = -s;
  m[2][1] = s;
  m[2][2] = c;
  return m;
}

inline M4 Ry(long double degrees) {
  const long double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  M4 m = Identity4();
  m[0][0] = c;
  m[0][2] = s;
  m[2][0] = -s;
  m[2][2] = c;
  return m;
}

inline M4 Rz(long double degrees) {
  const long double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  M4 m = Identity4();
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
  return m;
}

// Twelve numbers in LDraw line order: x y z a b c d e f g h i.
inline M4 FromLDraw(const std::array<long double, 12>& v) {
  M4 m = Identity4();
  for (int r = 0; r < 3; ++r) {
    m[r][3] = v[r];
    for (int c = 0; c < 3; ++c) m[r][c] = v[3 + 3 * r + c];
  }
  return m;
}

inline M4 FromRows(std::array<long double, 3> position, std::array<std::array<long double, 3>, 3> rows) {
  return FromLDraw({position[0], position[1], position[2], rows[0][0], rows[0][1], rows[0][2],
                    rows[1][0], rows[1][1], rows[1][2], rows[2][0], rows[2][1], rows[2][2]});
}

// Every cell of an element's placement within tolerance of the expected transform.
inline void ExpectPlacement(const TDATElement& element, const M4& expected, double tolerance,
                            const char* what = "") {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(static_cast<double>(element.Matrix(r, c)), static_cast<double>(expected[r][c]),
                  tolerance)
          << what << " cell [" << r << "][" << c << "]";
}

}  // namespace pawnsmith::test
