#pragma once
// The number text and tokenizer of LDraw lines. Never depends on the process locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// Removes leading and trailing characters with codes 0 to 32.
std::string_view TrimControl(std::string_view text);

// Blank-separated tokens; quoted stretches keep their blanks and their quotes.
std::vector<std::string_view> SplitTokens(std::string_view line);

// Decimal or hexadecimal ($, x, X, 0x, 0X) 32-bit integer; throws EConvertError.
std::int32_t ParseInteger(std::string_view token);
// The line type token: an integer as above that must lie in 0 to MaxLineType; throws EConvertError.
constexpr std::int32_t MaxLineType = 255;
std::uint8_t ParseLineType(std::string_view token);
// Decimal float with "." and optional exponent, into extended precision; throws EConvertError.
Extended ParseFloat(std::string_view token);

// Rounded to |places| decimals (ties to even) and written in the 15-digit general form.
std::string FormatNumber(Extended value, int places);

}  // namespace pawnsmith
