/*
 * Folds case byte by byte through one table computed at compile time; the comparisons, the search
 * and the hash share it, so texts that compare equal also hash equal. A second table, derived from
 * the first, lets the search look for the needle's first byte directly when that byte has no other
 * case. The UTF-8 conversions encode and decode by hand and leave only the mapping between byte
 * and character to Cp1252.
 */
#include "base/Text1252.h"

#include <array>
#include <cstdint>

#include "base/Cp1252.h"

namespace pawnsmith {

namespace {

constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

constexpr unsigned char UpperCaseOf(unsigned char u) {
  if (u >= 'a' && u <= 'z') return static_cast<unsigned char>(u - 32);
  // à..þ except the division sign ÷ (0xF7).
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<unsigned char>(u - 32);
  // The capitals of these four do not lie 32 below: 0xFF less 32 would be 0xDF, which is ß.
  switch (u) {
    case 0x9A: return 0x8A;  // š Š
    case 0x9C: return 0x8C;  // œ Œ
    case 0x9E: return 0x8E;  // ž Ž
    case 0xFF: return 0x9F;  // ÿ Ÿ
    default: return u;
  }
}

constexpr std::size_t kByteValues = 256;

// Every comparison and hash without regard to case goes through here, a byte at a time: one
// look-up instead of the tests above.
constexpr std::array<unsigned char, kByteValues> kUpperCase = [] {
  std::array<unsigned char, kByteValues> table{};
  for (std::size_t u = 0; u < kByteValues; ++u) table[u] = UpperCaseOf(static_cast<unsigned char>(u));
  return table;
}();

// Bytes that no other byte equals without regard to case.
constexpr std::array<bool, kByteValues> kCaseless = [] {
  std::array<bool, kByteValues> table{};
  for (std::size_t u = 0; u < kByteValues; ++u) {
    // A byte starts as caseless and loses that when another byte has the same upper case: "a" and
    // "A" both lose it, "." keeps it.
    table[u] = true;
    for (std::size_t other = 0; other < kByteValues; ++other)
      if (other != u && kUpperCase[other] == kUpperCase[u]) table[u] = false;
  }
  return table;
}();

}  // namespace

char UpperCase1252(char c) { return static_cast<char>(kUpperCase[static_cast<unsigned char>(c)]); }

std::string UpperCase1252(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperCase1252(c);
  return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperCase1252(a[i]) != UpperCase1252(b[i])) return false;
  return true;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, because where char is signed the accented letters would sort before
    // ASCII: é folds to 0xC9, which must come after "Z" (0x5A).
    const auto x = static_cast<unsigned char>(UpperCase1252(a[i]));
    const auto y = static_cast<unsigned char>(UpperCase1252(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // Equal up to the shorter length, so the shorter text sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t FindControlCharacter(std::string_view text) {
  constexpr unsigned char kFirstPrintable = 32;
  constexpr unsigned char kDelete = 127;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code < kFirstPrintable || code == kDelete) return i;
  }
  return std::string_view::npos;
}

std::string ShowControlCharacters(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (FindControlCharacter(std::string_view(&c, 1)) == std::string_view::npos) {
      shown += c;
      continue;
    }
    const auto code = static_cast<unsigned char>(c);
    shown += "\\x";
    // High half first: a tab (9) becomes \x09.
    shown += kDigits[code >> 4];
    shown += kDigits[code & 0xF];
  }
  return shown;
}

std::size_t FindNoCase(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return std::string_view::npos;
  // Must precede the substr(1) and front() below, which need at least one byte. An empty needle is
  // found at 0, even in an empty haystack.
  if (needle.empty()) return 0;
  const std::string_view rest = needle.substr(1);
  const auto matchesAt = [&](std::size_t i) {
    // The length test comes first because the plain search can offer a candidate too near the end:
    // ".DAT" in "A.D" has one at 1, but 1 + 4 exceeds 3.
    return i + needle.size() <= haystack.size() && EqualsNoCase(haystack.substr(i + 1, rest.size()), rest);
  };
  const auto first = static_cast<unsigned char>(needle.front());
  if (kCaseless[first]) {
    // Only the one byte can start a match ("." of ".DAT"): a plain search finds the candidates.
    for (std::size_t i = haystack.find(needle.front()); i != std::string_view::npos; i = haystack.find(needle.front(), i + 1))
      if (matchesAt(i)) return i;
    return std::string_view::npos;
  }
  for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i)
    if (kUpperCase[static_cast<unsigned char>(haystack[i])] == kUpperCase[first] && matchesAt(i)) return i;
  return std::string_view::npos;
}

std::size_t NoCaseHash::operator()(std::string_view text) const {
  // FNV-1a over the upper-case form.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    // Folds exactly as EqualsNoCase does; otherwise equal keys could land in different buckets of
    // a container.
    hash ^= static_cast<unsigned char>(UpperCase1252(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

std::string Utf8From1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const std::uint32_t cp = CharacterOf1252(static_cast<unsigned char>(c)).value_or(kReplacementCharacter);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Two bytes, five bits then six: é (U+00E9) becomes C3 A9.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // Three bytes, four bits then six and six: the euro sign, byte 0x80, is U+20AC and becomes
      // E2 82 AC.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::optional<std::string> Cp1252FromUtf8(std::string_view text) {
  constexpr unsigned char kContinuationMask = 0xC0, kContinuation = 0x80;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0;
    std::size_t length = 1;
    // The lead byte gives the length and the top bits. A stray continuation byte or the lead of a
    // four-byte form matches none of the cases and fails the whole text.
    if (lead < 0x80) cp = lead;
    else if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1Fu; length = 2; }
    else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0Fu; length = 3; }
    else return std::nullopt;
    // A sequence cut off by the end of the text fails here, before its missing bytes are read.
    if (i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & kContinuationMask) != kContinuation) return std::nullopt;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    // Overlong forms spell a character twice; they are not UTF-8.
    if ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800)) return std::nullopt;
    // Three bytes carry at most 16 bits, so the cast to char16_t loses nothing.
    const std::optional<unsigned char> byte = ByteOf1252(static_cast<char16_t>(cp));
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    i += length;
  }
  return out;
}

}  // namespace pawnsmith
