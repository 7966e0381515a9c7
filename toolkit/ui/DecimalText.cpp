/*
 * Converts between decimal text and numbers without using the locale. Parsing gathers digits into
 * an integer and a power of ten, then scales once; formatting writes fixed decimals and trims
 * them.
 */
#include "toolkit/ui/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace pawnsmith::ui {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

long double PowerOfTen(int n) {
  long double result = 1;
  for (int i = 0; i < n; ++i) result *= 10;  // exact up to 10^27 in the 64-bit mantissa
  return result;
}
}  // namespace

std::optional<long double> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::size_t end = text.size();
  while (end > i && IsBlank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::uint64_t mantissa = 0;
  int significant = 0;   // digits held in the mantissa
  int exponent = 0;      // value = mantissa * 10^exponent
  int digits = 0;
  bool point = false;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    ++digits;
    // Nineteen digits always fit into 64 bits. Leading zeros do not count towards them but still
    // move the exponent: "0.05" ends as mantissa 5 and exponent -2.
    if (significant < 19) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (mantissa != 0) ++significant;
      if (point) --exponent;
    } else if (!point) {
      ++exponent;  // digits beyond the mantissa's reach only scale the value
    }
  }
  // Rejects empty text, a bare sign and a lone ".".
  if (digits == 0) return std::nullopt;
  long double value = static_cast<long double>(mantissa);
  // Divides by a power of ten because negative powers have no exact binary form and would add a
  // second rounding.
  if (exponent < 0) value /= PowerOfTen(-exponent);
  else if (exponent > 0) value *= PowerOfTen(exponent);
  return negative ? -value : value;
}

std::string FormatDecimal(double value, int maxDecimals) {
  if (!std::isfinite(value)) value = 0;
  // The largest double has 309 integer digits; with sign and point, 89 decimals still fit.
  std::array<char, 400> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, maxDecimals);
  std::string text(buffer.data(), result.ptr);
  // Without a point the zeros are significant: "100" must not become "1".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // Small negatives arrive here too: -0.001 with 2 decimals gives "-0.00", trimmed to "-0".
  if (text == "-0") text = "0";
  return text;
}

}  // namespace pawnsmith::ui
