// Angle box text read as whole hundred-thousandths of a degree: what a user may type, why other
// text is refused, and the written form read back.
#include <gtest/gtest.h>

#include <string>

#include "compose/editor/FigureChoices.h"
#include "compose/editor/SplitMix.h"

namespace pawnsmith {
namespace {

struct AngleCase {
  std::string Text;
  std::int64_t Units;
  AngleTextFault Fault;
};

TEST(AngleTextTest, ReadsWhatABoxMayHoldAndSaysWhyOtherTextIsNot) {
  const AngleCase cases[] = {
      {"0", 0, AngleTextFault::None},
      {"45", 4500000, AngleTextFault::None},
      {"12.5", 1250000, AngleTextFault::None},
      {".5", 50000, AngleTextFault::None},
      {"7.", 700000, AngleTextFault::None},
      {"0045", 4500000, AngleTextFault::None},  // leading zeros are still degrees
      {"359.99999", 35999999, AngleTextFault::None},
      {"360", 36000000, AngleTextFault::None},
      {"360.00000", 36000000, AngleTextFault::None},
      {"", 0, AngleTextFault::NotDegrees},
      {".", 0, AngleTextFault::NotDegrees},
      {"-5", 0, AngleTextFault::NotDegrees},
      {"1e2", 0, AngleTextFault::NotDegrees},
      {"1,5", 0, AngleTextFault::NotDegrees},  // never the locale's comma
      {" 5", 0, AngleTextFault::NotDegrees},
      {"1.2.3", 0, AngleTextFault::NotDegrees},
      {"12.123456", 0, AngleTextFault::TooManyDecimals},
      {"360.00001", 0, AngleTextFault::OutOfRange},
      {"361", 0, AngleTextFault::OutOfRange},
      {"99999999999999999999999", 0, AngleTextFault::OutOfRange},  // would overflow a sum
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE("\"" + c.Text + "\"");
    const AngleReading reading = ReadAngleText(c.Text);
    EXPECT_EQ(reading.Fault, c.Fault);
    if (c.Fault == AngleTextFault::None) {
      EXPECT_EQ(reading.Units, c.Units);
      EXPECT_EQ(ParseAngleUnits(c.Text), c.Units);
    } else {
      EXPECT_FALSE(ParseAngleUnits(c.Text).has_value());
    }
  }
}

TEST(AngleTextTest, EveryWrittenAngleReadsBackToItsUnits) {
  SplitMix random(7);
  for (int i = 0; i < 20000; ++i) {
    const auto units = static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(kFullTurnUnits) + 1));
    EXPECT_EQ(ParseAngleUnits(AngleText(units)), units) << AngleText(units);
  }
}

}  // namespace
}  // namespace pawnsmith
