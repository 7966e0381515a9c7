// Number text of LDraw lines: the writer's rounding and general form, and the readers.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <string>

#include "base/Errors.h"
#include "ldraw/LDrawText.h"
#include "tests/support/MissingDependency.h"

namespace pawnsmith {
namespace {

struct FormatCase {
  Extended value;
  // May be negative; only the absolute value counts.
  int places;
  const char* text;
};

// The exponent form starts where fifteen digits no longer hold the whole part: 999999999999999 is
// written out, 1e15 becomes 1E15. On the small side 0.0001 is written out and 0.00001 becomes
// 1E-5. The exponent has no plus sign and no leading zeros.
TEST(FormatNumber, RoundsInDoubleWithTiesToEvenAndWritesTheGeneralForm) {
  const FormatCase cases[] = {
      {0, 3, "0"},
      {1, 3, "1"},
      {-24, 2, "-24"},
      {100, 2, "100"},
      {1.005L, 2, "1"},  // 1.005 is slightly below in binary
      {0.125L, 2, "0.12"},  // exact tie, to even
      {0.375L, 2, "0.38"},
      {2.5L, 0, "2"},
      {3.5L, 0, "4"},
      {-2.5L, 0, "-2"},
      {0.5L, 0, "0"},
      {1.23456L, 3, "1.235"},
      {0.866025403784438647L, 3, "0.866"},
      {-0.5L, 3, "-0.5"},
      {0.0004L, 3, "0"},
      {-0.0004L, 3, "0"},  // never "-0"
      {-0.0L, 3, "0"},
      {1.005L, -2, "1"},  // negative places act like their absolute value
      {static_cast<float>(0.1L), 3, "0.1"},
      {0.0001L, 4, "0.0001"},
      {0.000123L, 6, "0.000123"},
      {0.00001L, 5, "1E-5"},
      {-0.00001234L, 8, "-1.234E-5"},
      {999999999999999.0L, 0, "999999999999999"},
      {1e15L, 0, "1E15"},
      {1.5e16L, 0, "1.5E16"},
      {1e20L, 0, "1E20"},
      {123456789.123L, 3, "123456789.123"},
      {12345678901234.5678L, 3, "12345678901234.6"},  // 15 significant digits
      {1.23456789012345678e17L, 0, "1.23456789012346E17"},
      {-7.25L, 1, "-7.2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.places), c.text) << "value " << static_cast<double>(c.value) << " places " << c.places;
  }
}

struct ParseCase {
  const char* text;
  Extended value;
};

// Just above 1 the neighbouring values of Extended lie 2^-63 apart. The first tie in the table is
// 1 + 2^-64 and goes down to 1; the second is 1 + 3 * 2^-64 and goes up to 1 + 2^-62, because the
// value below it is odd. Reading through double first would lose these bits.
TEST(ParseFloat, ReadsDecimalTextCorrectlyRoundedIntoExtended) {
  const ParseCase cases[] = {
      {"0.5", 0.5L},
      {"-24", -24.0L},
      {"+1.5", 1.5L},
      {"1e3", 1000.0L},
      {"1E-3", 1e-3L},
      {"2.5e+2", 250.0L},
      {".5", 0.5L},
      {"5.", 5.0L},
      {"0.1", 0.1L},
      {"0.707106781186547524", 0.707106781186547524L},
      {"1.500000000000000000000000000", 1.5L},
      {"000000000000000000000000000012.5", 12.5L},
      {"3.14159265358979323846264338327950288", 3.14159265358979323846264338327950288L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
      {"1.7976931348623157e308", 1.7976931348623157e308L},
      {"6.02214076e23", 6.02214076e23L},
      {"1e-40", 1e-40L},
      {"1e-4950", 1e-4950L},  // subnormal
      {"1e-5000", 0.0L},
      // Exact ties between two neighbours go to the even one; just below a tie goes down.
      {"1.0000000000000000000542101086242752217003726400434970855712890625", 1.0L},
      {"1.0000000000000000001626303258728256651011179201304912567138671875", 1.0L + 0x1p-62L},
      {"1.0000000000000000001626303258728256651011179201304912567138661875", 1.0L + 0x1p-63L},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
  }
  // The sign needs its own check, since -0 and 0 compare equal.
  EXPECT_TRUE(std::signbit(ParseFloat("-0")));
  EXPECT_EQ(ParseFloat(" \t0.25\r"), 0.25L) << "the token is trimmed first";
}

// Hexadecimal, inf and nan are refused although the C library's strtold takes them. Overflow is an
// error too: 1e5000 fails, while 1e-5000 above quietly reads as 0.
TEST(ParseFloat, RejectsTextThatIsNotAFloatNamingTheToken) {
  for (const char* text : {"", "abc", "1,5", "1.5.2", "1e", "e5", "--1", "+", ".", "0x10", "inf", "nan", "1e5000",
                           "1 5", "1.0f"}) {
    try {
      ParseFloat(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

// Hexadecimal may start with $, x or 0x in either case, and a sign may come before it. It can use
// all 32 bits, so $FFFFFFFF wraps to -1, while decimal text must fit the signed range.
TEST(ParseInteger, ReadsDecimalAndHexadecimal) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"16", 16},           {"-1", -1},           {"+7", 7},
      {"0016", 16},         {"$10", 16},          {"x1F", 31},
      {"X1f", 31},          {"0x2FF0000", 0x2FF0000}, {"0X10", 16},
      {"$FFFFFFFF", -1},    {"-$10", -16},        {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

// The two long decimals are one past either end of the range, and $100000000 needs a 33rd bit. A
// prefix or sign without digits is refused as well.
TEST(ParseInteger, RejectsTextThatIsNotAnIntegerNamingTheToken) {
  for (const char* text : {"", "1.0", "2147483648", "-2147483649", "$100000000", "0x", "$", "x", "12a", "-", "1e3",
                           "$G"}) {
    try {
      ParseInteger(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

// Writing a number that was read from written text must give the same text again, so repeated
// copies don't drift: 1.23456 at two places gives 1.23 and stays 1.23. With 4.2e17 the exponent
// form takes the same round trip.
TEST(NumberText, WrittenNumbersReadBackToTheRoundedValue) {
  // What the copy of an element through its text relies on.
  for (Extended v : {0.125L, 1.23456L, -0.7071067811865475244L, 12.34999L, 1e-7L, 4.2e17L}) {
    for (int places : {0, 2, 3, 6}) {
      const std::string text = FormatNumber(v, places);
      EXPECT_EQ(FormatNumber(ParseFloat(text), places), text);
    }
  }
}

// A locale whose decimal separator is a comma, if the machine has one.
bool SetCommaLocale() {
  // Locale names differ between systems, so both POSIX and Windows spellings are tried.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR", "nl_NL.UTF-8", "ru_RU.UTF-8",
                           "German_Germany.1252", "de-DE", "German"}) {
    // A locale that can be set may still use a point, so the separator itself is checked.
    if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) return true;
  }
  // An attempt in the loop may have set a locale without a comma, so the C locale is put back
  // before giving up.
  std::setlocale(LC_ALL, "C");
  return false;
}

// The LDraw format uses a point whatever the user's settings are, so neither the readers nor the
// writer may follow the C locale.
TEST(NumberText, IgnoresACommaDecimalLocale) {
  if (!SetCommaLocale())
    PAWNSMITH_SKIP_WITHOUT("a comma-decimal locale",
                           "no locale with a comma as decimal separator is installed (scripts/setup generates "
                           "de_DE.UTF-8; see locale -a)");
  EXPECT_EQ(ParseFloat("0.5"), 0.5L);
  EXPECT_EQ(ParseFloat("-1.25e1"), -12.5L);
  // The comma stays invalid even where the locale would accept it.
  EXPECT_THROW(ParseFloat("0,5"), EConvertError);
  EXPECT_EQ(FormatNumber(0.5L, 3), "0.5");
  // Longer numbers and the exponent form are checked too, as a writer could leave the locale-free
  // path for them alone.
  EXPECT_EQ(FormatNumber(12345678901234.5678L, 3), "12345678901234.6");
  EXPECT_EQ(FormatNumber(1.5e16L, 0), "1.5E16");
  // The locale belongs to the whole process and would otherwise carry over into later tests.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace pawnsmith
