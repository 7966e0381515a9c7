#pragma once
// The 4x4 placement of an LDraw element, in 80-bit extended precision.
#include <array>

namespace pawnsmith {

using Extended = long double;
static_assert(sizeof(Extended) >= 10, "the placement arithmetic needs the 80-bit extended type");

// Row-major, [row][column]; acts on column vectors with the translation in column 3.
struct TDATMatrix {
  std::array<std::array<Extended, 4>, 4> m{};

  static TDATMatrix Identity();
  Extended& operator()(int row, int column) { return m[row][column]; }
  Extended operator()(int row, int column) const { return m[row][column]; }
  bool operator==(const TDATMatrix&) const = default;
};

// A x B, each cell summed left to right in extended precision.
TDATMatrix MultiplyMatrices(const TDATMatrix& A, const TDATMatrix& B);

}  // namespace pawnsmith
