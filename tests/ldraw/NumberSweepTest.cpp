// Sweeps over many values: the writer against an independent 15-digit formatting, and the
// read-back arithmetic of resolution against writing and reading the text.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <random>
#include <string>

#include "ldraw/LDrawText.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {
namespace {

// The writer's form built from the library's %.15g-like output: same digits and thresholds,
// only the exponent spelt "E5"/"E-5" and zero unsigned.
std::string ExpectedText(Extended value, int places) {
  const double f = std::pow(10.0, -std::abs(places));
  const double r = std::nearbyint(static_cast<double>(value) / f) * f;
  if (r == 0) return "0";
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, r, std::chars_format::general, 15).ptr;
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  return text.substr(0, e) + "E" + (negative ? "-" : "") + exponent;
}

std::vector<Extended> Values() {
  std::mt19937_64 random(20240521);
  std::vector<Extended> values;
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> magnitude(-9, 18);
  std::uniform_int_distribution<int> thousandths(-200000, 200000);
  for (int i = 0; i < 40000; ++i) {
    values.push_back(static_cast<Extended>(unit(random)) * std::pow(10.0L, magnitude(random)));
    // Near and on the ties of three places, as LDraw coordinates sit.
    const Extended tie = (thousandths(random) + 0.5L) / 1000;
    values.push_back(tie);
    values.push_back(std::nextafter(tie, 1e9L));
    values.push_back(static_cast<float>(tie));
  }
  return values;
}

TEST(NumberSweep, WriterMatchesAnIndependentFifteenDigitForm) {
  int failures = 0;
  for (Extended v : Values()) {
    for (int places : {0, 2, 3, 5}) {
      const std::string expected = ExpectedText(v, places);
      const std::string actual = FormatNumber(v, places);
      if (actual != expected && ++failures <= 10) {
        ADD_FAILURE() << static_cast<double>(v) << " at " << places << ": " << actual << " != " << expected;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(NumberSweep, ReadBackEqualsWritingAndReadingTheText) {
  int failures = 0;
  for (Extended v : Values()) {
    for (int places : {0, 2, 3, 5, -3}) {
      const Extended expected = ParseFloat(FormatNumber(v, places));
      const Extended actual = ReadBackNumber(v, places);
      if (!(actual == expected && std::signbit(actual) == std::signbit(expected)) && ++failures <= 10) {
        ADD_FAILURE() << static_cast<double>(v) << " at " << places << ": " << FormatNumber(v, places);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(NumberSweep, ReaderMatchesTheCLibraryInTheCLocale) {
  // The C library's strtold rounds correctly too; in the C locale it reads the same syntax.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digitCount(1, 26), digit(0, 9), exponent(-40, 40), point(0, 30), coin(0, 1);
  int failures = 0;
  for (int i = 0; i < 50000; ++i) {
    std::string text = coin(random) ? "-" : "";
    const int count = digitCount(random);
    const int dot = point(random);
    for (int d = 0; d < count; ++d) {
      if (d == dot) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    if (coin(random)) text += "e" + std::to_string(exponent(random));
    const Extended expected = std::strtold(text.c_str(), nullptr);
    if (ParseFloat(text) != expected && ++failures <= 10) ADD_FAILURE() << text;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace pawnsmith
