// The integers of LDraw lines (LineType, Color): decimal with an optional sign, or hexadecimal
// after "$", "x", "X", "0x" or "0X", the token trimmed of control characters first. The
// configuration reads its integers by a stricter rule of its own (config/DecimalInteger).
#include <charconv>
#include <cstdint>
#include <string>

#include "base/Errors.h"
#include "ldraw/LDrawText.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryParseInteger(std::string_view text, std::int32_t& value) {
  const std::size_t size = text.size();
  std::size_t pos = 0;
  bool negative = false;
  if (pos < size && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

  bool hex = false;
  if (pos < size && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    hex = true;
    ++pos;
  } else if (pos + 1 < size && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    hex = true;
    pos += 2;
  }
  if (pos >= size) return false;

  std::uint64_t magnitude = 0;
  if (hex) {
    // Hexadecimal covers the whole 32-bit pattern: $FFFFFFFF is -1, as direct colours need.
    for (; pos < size; ++pos) {
      const int digit = HexDigit(text[pos]);
      if (digit < 0) return false;
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
      if (magnitude > 0xFFFFFFFFu) return false;
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    const auto pattern = static_cast<std::int32_t>(bits);
    value = negative ? static_cast<std::int32_t>(0u - bits) : pattern;
    return true;
  }
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  for (; pos < size; ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) return false;
  }
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return true;
}

namespace {

[[noreturn]] void ThrowNotAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

std::int32_t ParseInteger(std::string_view token) {
  const std::string_view text = TrimControl(token);
  std::int32_t value;
  if (!TryParseInteger(text, value)) ThrowNotAnInteger(text);
  return value;
}

std::uint8_t ParseLineType(std::string_view token) {
  const std::string_view text = TrimControl(token);
  std::int32_t value;
  // A type kept modulo 256 would be written back as another type (1000 as 232), so a line that
  // reads as one kind of geometry would copy as another: such a number does not read at all.
  if (!TryParseInteger(text, value) || value < 0 || value > MaxLineType) ThrowNotAnInteger(text);
  return static_cast<std::uint8_t>(value);
}

void AppendInteger(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace pawnsmith
