// The case rules of the configuration's 8-bit texts: upper case of the code page's letters and
// the search that the catalogue finds each file name's extension with.
#include "base/Text1252.h"
#include "base/Cp1252.h"

#include <string_view>

#include <gtest/gtest.h>

namespace pawnsmith {
namespace {

TEST(Text1252, UpperCaseOfTheCodePagesLetters) {
  struct Case {
    unsigned char In, Out;
  };
  for (const Case c : std::initializer_list<Case>{
           {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {'.', '.'}, {'[', '['}, {'`', '`'},
           {'{', '{'}, {0xE0, 0xC0},  // à À
           {0xFE, 0xDE},              // þ Þ
           {0xF7, 0xF7},              // ÷ has no case
           {0xDF, 0xDF},              // ß has no single upper-case letter here
           {0xB5, 0xB5},              // µ stays
           {0x9A, 0x8A},              // š Š
           {0x9C, 0x8C},              // œ Œ
           {0x9E, 0x8E},              // ž Ž
           {0xFF, 0x9F},              // ÿ Ÿ
           {0x8A, 0x8A}, {0x00, 0x00}, {0x81, 0x81}}) {
    EXPECT_EQ(static_cast<unsigned char>(UpperCase1252(static_cast<char>(c.In))), c.Out)
        << "byte " << static_cast<int>(c.In);
  }
}

TEST(Text1252, FindNoCaseGivesTheFirstWholeMatch) {
  struct Case {
    std::string_view Haystack, Needle;
    std::size_t Expected;
  };
  constexpr auto npos = std::string_view::npos;
  for (const Case& c : std::initializer_list<Case>{
           {"3626BP01.DAT  Minifig Head", ".DAT", 8},
           {"3626bp01.dat", ".DAT", 8},
           {"973.Dat Torso", ".DAT", 3},
           {"a.DA.DAT", ".DAT", 4},       // a partial match first
           {"..DAT", ".DAT", 1},          // the match starts inside a failed one
           {"x.DAT.DAT", ".DAT", 1},      // the first of two
           {"3624 Police Hat", ".DAT", npos},
           {"x.DA", ".DAT", npos},        // cut off at the end
           {".DA", ".DAT", npos},         // shorter than the needle
           {"", ".DAT", npos},
           {"abc", "", 0},
           {"\xE0\xFF", "\xC0\x9F", 0},   // accented letters of the code page
           {"xx\xE0\xFF", "\xC0\x9F", 2},
           {"abDaTc", "dat", 2},           // a letter first: either case starts a match
           {"dadat", "DAT", 2},
           {"s.da.Dat", ".DAT", 4},
       }) {
    EXPECT_EQ(FindNoCase(c.Haystack, c.Needle), c.Expected) << c.Haystack << " / " << c.Needle;
  }
}

// Every byte the code page defines comes back from its UTF-8 form (the reference: the other
// direction, already used for output); what UTF-8 cannot say in the code page is refused.
TEST(Text1252, Utf8GoesBackToTheCodePageOrIsRefused) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte)
    if (CharacterOf1252(static_cast<unsigned char>(byte))) all += static_cast<char>(byte);
  EXPECT_EQ(Cp1252FromUtf8(Utf8From1252(all)), all);
  for (const char* refused : {"\xE2\x82",          // cut off
                              "\xC3\x28",          // no continuation byte
                              "\xC0\xA9",          // an overlong "@"
                              "\xE2\x86\x92",      // an arrow, outside the code page
                              "\xF0\x9F\x98\x80",  // outside the Basic Multilingual Plane
                              "\x80"}) {           // a lone continuation byte
    EXPECT_EQ(Cp1252FromUtf8(refused), std::nullopt) << refused;
  }
}

}  // namespace
}  // namespace pawnsmith
