/*
 * Parses digit by digit into a wider type and reports failure as nullopt. The throwing parser and
 * the hexadecimal one both rest on the decimal one, so its rules for sign and range hold for them
 * too.
 */
#include "base/DecimalInteger.h"

#include "base/Errors.h"

namespace pawnsmith {

std::optional<std::int32_t> TryParseDecimalInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so a long run cannot overflow the 64-bit value. 2147483648 itself
    // passes here because -2147483648 is valid; without the minus sign it is refused after the
    // loop.
    if (value > 2147483648ll) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647ll) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t ParseDecimalInteger(std::string_view text) {
  if (auto value = TryParseDecimalInteger(text)) return *value;
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::optional<std::int32_t> TryParseIntegerOrHex(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::string_view digits = text.substr(2);
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return std::nullopt;
      value = value << 4 | static_cast<std::uint32_t>(d);
    }
    // All eight digits may be used, so the top bit becomes the sign: 0xFFFFFFFF gives -1.
    return static_cast<std::int32_t>(value);
  }
  return TryParseDecimalInteger(text);
}

std::string DecimalText(std::int64_t value) { return std::to_string(value); }

}  // namespace pawnsmith
