// Reading the numbers of LDraw lines for the preview: the syntax of TryParseFloat, the value to
// double precision in one rounded operation, which is all a 32-bit float point needs.
#include <array>
#include <cstdint>

#include "ldraw/NumberText.h"

namespace pawnsmith {

namespace {

constexpr int kMaxDigits = 19;  // what a 64-bit integer holds
constexpr int kExactScale = 22;  // 10^22 is the largest power of ten a double holds exactly
constexpr std::array<double, kExactScale + 1> kPowerOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TryParseFloatQuick(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int digits = 0;  // counted from the first non-zero one
  int scale = 0;
  bool anyDigit = false;
  for (; p < end && IsDigit(*p); ++p) {
    anyDigit = true;
    if (digits == 0 && *p == '0') continue;
    if (++digits > kMaxDigits) return false;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p < end && *p == '.') {
    for (++p; p < end && IsDigit(*p); ++p) {
      anyDigit = true;
      --scale;
      if (digits == 0 && *p == '0') continue;
      if (++digits > kMaxDigits) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  if (!anyDigit) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end || !IsDigit(*p)) return false;
    int exponent = 0;
    for (; p < end && IsDigit(*p); ++p) {
      exponent = exponent * 10 + (*p - '0');
      if (exponent > kExactScale * 2) return false;
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (p != end) return false;
  if (mantissa == 0) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  if (scale < -kExactScale || scale > kExactScale) return false;
  const double m = static_cast<double>(mantissa);
  value = scale < 0 ? m / kPowerOfTen[static_cast<std::size_t>(-scale)] : m * kPowerOfTen[static_cast<std::size_t>(scale)];
  if (negative) value = -value;
  return true;
}

}  // namespace pawnsmith
