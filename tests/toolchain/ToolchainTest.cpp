// The placement arithmetic is defined on the x87 80-bit extended type; both targets must give it.
#include <cfloat>

#include <gtest/gtest.h>

TEST(Toolchain, LongDoubleIsTheEightyBitExtendedType) {
  EXPECT_EQ(LDBL_MANT_DIG, 64);
  EXPECT_EQ(LDBL_MAX_EXP, 16384);
}
