#pragma once
// A document's lines as recognition reads them, one at a time and never all at once: each
// line's bytes, and for a reference (type 1) line its colour, file and twelve numbers, with the
// quotients the figure's own writer would give those numbers. Lines end at CR LF, LF or CR.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// The numbers of a reference line in its order: x y z, then the matrix by rows.
inline constexpr int kLineNumbers = 12;
inline constexpr int kPositionNumbers = 3;
// The decimals the figure's lines write positions and matrix cells with.
inline constexpr int kPositionDecimals = 2;
inline constexpr int kMatrixDecimals = 3;

struct ReadLine {
  std::size_t Begin = 0;       // the line's first byte
  std::size_t ContentEnd = 0;  // where its line end begins
  std::size_t End = 0;         // after its line end
  int Number = 0;              // 1-based
  std::string_view Content;
  bool Reference = false;  // a type 1 line of fifteen tokens whose numbers read
  std::int32_t Color = 0;
  std::string File;  // as the line model names it: "3626BP01.DAT"
  std::array<Extended, kLineNumbers> Values{};
  std::array<double, kLineNumbers> Written{};  // WrittenQuotient of each value at our decimals
};

// The decimals the figure's own text writes a number of a line with.
constexpr int DecimalsOfNumber(int k) { return k < kPositionNumbers ? kPositionDecimals : kMatrixDecimals; }

// The numbers of a placement in a line's order.
std::array<Extended, kLineNumbers> PlacementNumbers(const TDATMatrix& placement);

class LineStream {
public:
  explicit LineStream(std::string_view text) : text_(text) {}
  // The next line, read into `line`; false at the end of the text.
  bool Next(ReadLine& line);

private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
};


}  // namespace pawnsmith
