#pragma once
// Integer values of the configuration: decimal, and "0x" hexadecimal only where a key allows it;
// unlike the integers of LDraw lines (ldraw/LineIntegerText), no "$" or "x" form and no
// trimming. Never depends on the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith {

// An optional sign and decimal digits within the 32-bit range; anything else throws
// EConvertError ("'abc' is not a valid integer value").
std::int32_t ParseDecimalInteger(std::string_view text);
std::optional<std::int32_t> TryParseDecimalInteger(std::string_view text);

// A decimal integer, or "0x"/"0X" followed by up to eight hexadecimal digits (taken as the
// 32 bits of the value); nullopt for anything else.
std::optional<std::int32_t> TryParseIntegerOrHex(std::string_view text);

std::string DecimalText(std::int64_t value);

}  // namespace pawnsmith
