/*
 * Converts single characters between Windows-1252 and Unicode, both ways through one table for
 * 0x80 to 0x9F; outside that range byte and character have the same value.
 */
#include "base/Cp1252.h"

#include <array>

namespace pawnsmith {

namespace {

constexpr unsigned char kFirstHigh = 0x80;
constexpr unsigned char kLatin1From = 0xA0;
constexpr char16_t kUndefined = 0;  // no byte of the table's range stands for U+0000

// 0x80..0x9F.
constexpr std::array<char16_t, kLatin1From - kFirstHigh> kHigh{
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

}  // namespace

std::optional<char16_t> CharacterOf1252(unsigned char byte) {
  if (byte < kFirstHigh || byte >= kLatin1From) return char16_t{byte};
  // Byte 0x99 is entry 25, U+2122.
  const char16_t character = kHigh[byte - kFirstHigh];
  if (character == kUndefined) return std::nullopt;
  return character;
}

// U+0000 returns as byte 0 by the first test, so it never meets the table's marker for undefined
// bytes.
std::optional<unsigned char> ByteOf1252(char16_t character) {
  if (character < kFirstHigh || (character >= kLatin1From && character <= 0xFF))
    return static_cast<unsigned char>(character);
  if (character == kUndefined) return std::nullopt;
  // U+0160 is found at entry 10 and gives 0x8A; U+0081 is in no entry and gives none.
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == character) return static_cast<unsigned char>(kFirstHigh + k);
  return std::nullopt;
}

}  // namespace pawnsmith
