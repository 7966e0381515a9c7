// The code page table against the system's own converter: glibc's iconv on Linux, the
// system's code page 1252 on Windows, which maps the undefined bytes to the C1 controls.
#include "base/Cp1252.h"
#include "tests/support/MissingDependency.h"

#include <gtest/gtest.h>

#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace pawnsmith {
namespace {

constexpr int kByteCount = 256;
constexpr unsigned char kFirstC1 = 0x80, kLastC1 = 0x9F;

// The system's character for one byte; none where it has none (or, on Windows, where it gives
// the C1 control of the byte's own value, its way of saying the same).
std::optional<char16_t> SystemCharacter(unsigned char byte) {
#ifdef _WIN32
  const char in = static_cast<char>(byte);
  wchar_t out = 0;
  if (MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) != 1) return std::nullopt;
  if (byte >= kFirstC1 && byte <= kLastC1 && out == byte) return std::nullopt;
  return static_cast<char16_t>(out);
#else
  const iconv_t cd = iconv_open("UTF-16LE", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in = static_cast<char>(byte);
  unsigned char out[4] = {};
  char* inPtr = &in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || outLeft != 2) return std::nullopt;
  return static_cast<char16_t>(out[0] | out[1] << 8);
#endif
}

bool SystemHasConverter() {
#ifdef _WIN32
  return IsValidCodePage(1252);
#else
  const iconv_t cd = iconv_open("UTF-16LE", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
#endif
}

TEST(Cp1252, EveryByteGivesTheSystemsCharacter) {
  if (!SystemHasConverter())
    PAWNSMITH_SKIP_WITHOUT("a code page 1252 converter", "the system offers no converter for code page 1252");
  int undefined = 0;
  for (int b = 0; b < kByteCount; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(CharacterOf1252(byte), SystemCharacter(byte)) << "byte " << b;
    undefined += !CharacterOf1252(byte);
  }
  EXPECT_EQ(undefined, 5);
}

TEST(Cp1252, EachCharacterOfThePageGoesBackToItsByteAndNoOtherHasOne) {
  int mapped = 0;
  for (int c = 0; c <= 0xFFFF; ++c) {
    const auto character = static_cast<char16_t>(c);
    const auto byte = ByteOf1252(character);
    if (!byte) continue;
    ++mapped;
    EXPECT_EQ(CharacterOf1252(*byte), character) << "U+" << std::hex << c;
  }
  EXPECT_EQ(mapped, kByteCount - 5);
}

}  // namespace
}  // namespace pawnsmith
