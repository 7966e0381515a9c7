#pragma once
// Decimal number text for the float edit, with "." as the separator whatever the locale.
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith::ui {

// Optional blanks, an optional sign, digits with an optional "." and more digits (at least one
// digit in all), optional blanks: "12", "12.", ".5", " -3.25 ". Anything else is not a number.
// The value is rounded once into the 80-bit type, so texts of up to 19 digits read exactly as the
// nearest extended value.
std::optional<long double> ParseDecimal(std::string_view text);

// The value rounded to at most maxDecimals decimals, without trailing zeros or a trailing ".":
// 11.123 -> "11.123", 0.30000000000000004 (5 decimals) -> "0.3", -0.0 -> "0".
std::string FormatDecimal(double value, int maxDecimals);

}  // namespace pawnsmith::ui
