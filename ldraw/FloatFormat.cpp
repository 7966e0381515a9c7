// Writing numbers of LDraw lines: rounded to the decimal places in 64-bit double arithmetic,
// then written in the general form with at most 15 significant digits and "." as separator.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Errors.h"
#include "ldraw/LDrawText.h"
#include "ldraw/NumberText.h"
#include "ldraw/PowersOfTen.h"

namespace pawnsmith {

namespace {

constexpr double kFifteenDigits = 1e15;

double ScaleForPlaces(int places) {
  const int p = std::abs(places);
  return p <= kMaxDecimalPlaces ? kNegativePowerOfTen[static_cast<std::size_t>(p)] : std::pow(10.0, -p);
}

// value = 0.d1d2... x 10^exponent, with digits free of leading and trailing zeros.
void AppendGeneral(std::string& out, bool negative, std::string_view digits, int exponent) {
  if (negative) out.push_back('-');
  const int count = static_cast<int>(digits.size());
  if (exponent >= -3 && exponent <= 15) {
    if (exponent <= 0) {
      out.append("0.");
      out.append(static_cast<std::size_t>(-exponent), '0');
      out.append(digits);
    } else if (exponent >= count) {
      out.append(digits);
      out.append(static_cast<std::size_t>(exponent - count), '0');
    } else {
      out.append(digits.substr(0, static_cast<std::size_t>(exponent)));
      out.push_back('.');
      out.append(digits.substr(static_cast<std::size_t>(exponent)));
    }
    return;
  }
  out.push_back(digits[0]);
  if (count > 1) {
    out.push_back('.');
    out.append(digits.substr(1));
  }
  out.push_back('E');
  AppendInteger(out, exponent - 1);
}

// The rounded quotient n (|n| < 10^15) stands for exactly n x 10^-places: the double n x f lies
// within 2.3e-16 of it relatively, closer than any boundary of 15-digit rounding (5e-16), so
// its 15-digit form is n's own digits.
void AppendScaledInteger(std::string& out, double quotient, int places) {
  if (quotient == 0) {
    out.push_back('0');
    return;
  }
  const bool negative = quotient < 0;
  auto magnitude = static_cast<std::uint64_t>(negative ? -quotient : quotient);
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  const int length = static_cast<int>(end - buffer);
  std::string_view digits(buffer, static_cast<std::size_t>(length));
  digits = digits.substr(0, digits.find_last_not_of('0') + 1);
  AppendGeneral(out, negative, digits, length - std::abs(places));
}

void AppendRoundedDouble(std::string& out, double rounded) {
  if (std::isnan(rounded)) {
    out.append("NAN");
    return;
  }
  if (std::isinf(rounded)) {
    out.append(rounded < 0 ? "-INF" : "INF");
    return;
  }
  if (rounded == 0) {
    out.push_back('0');
    return;
  }
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::scientific, 14).ptr;
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  digits.erase(digits.find_last_not_of('0') + 1);
  AppendGeneral(out, negative, digits, exponent + 1);
}

}  // namespace

double WrittenQuotient(Extended value, int places) {
  return std::nearbyint(static_cast<double>(value) / ScaleForPlaces(places));
}

void AppendNumber(std::string& out, Extended value, int places) {
  const double scale = ScaleForPlaces(places);
  const double quotient = WrittenQuotient(value, places);
  if (std::fabs(quotient) < kFifteenDigits) {
    AppendScaledInteger(out, quotient, places);
  } else {
    AppendRoundedDouble(out, quotient * scale);
  }
}

bool WritesAsFiniteNumber(Extended value, int places) {
  // The rounded quotient is finite exactly when the quotient is, and so is its product with the
  // scale, which is at most 1.
  return std::isfinite(static_cast<double>(value) / ScaleForPlaces(places));
}

std::string FormatNumber(Extended value, int places) {
  std::string text;
  AppendNumber(text, value, places);
  return text;
}

Extended ReadBackNumber(Extended value, int places) {
  const int p = std::abs(places);
  if (p <= kExactPowersOfTen) {
    const double quotient = std::nearbyint(static_cast<double>(value) / kNegativePowerOfTen[static_cast<std::size_t>(p)]);
    if (std::fabs(quotient) < kFifteenDigits) {
      // The text holds exactly quotient x 10^-p, and reading it rounds that once: so does this.
      if (quotient == 0) return 0.0L;
      return static_cast<Extended>(quotient) / kPowerOfTenL[static_cast<std::size_t>(p)];
    }
  }
  std::string text;
  AppendNumber(text, value, places);
  return ParseFloat(text);
}

}  // namespace pawnsmith
