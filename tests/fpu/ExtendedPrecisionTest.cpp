#include <cfloat>

#include <gtest/gtest.h>

#include "platform/fpu/ExtendedPrecision.h"

namespace pawnsmith::platform {
namespace {

// 1 + epsilon of the extended type survives only at 64-bit precision control; volatile keeps
// the compiler from folding it at build time.
bool ExtendedSumSurvives() {
  volatile long double one = 1.0L;
  volatile long double epsilon = LDBL_EPSILON;
  volatile long double sum = one + epsilon;
  return sum != one;
}

#if defined(__i386__) || defined(__x86_64__)
TEST(ExtendedPrecisionScope, RestoresFullPrecisionInsideAndTheHostsSettingAfter) {
  {
    ExtendedPrecisionScope host;  // restores this test's own setting at the end
    SetDoublePrecisionControl();
    ASSERT_FALSE(ExtendedSumSurvives()) << "53-bit precision control should round the sum away";
    {
      ExtendedPrecisionScope plugin;
      EXPECT_TRUE(ExtendedSumSurvives());
    }
    EXPECT_FALSE(ExtendedSumSurvives()) << "the caller's precision control comes back";
  }
  EXPECT_TRUE(ExtendedSumSurvives());
}
#endif

}  // namespace
}  // namespace pawnsmith::platform
