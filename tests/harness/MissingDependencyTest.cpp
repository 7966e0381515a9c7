// When a test that lacks a dependency skips and when it fails: CI=true (as CI sets it) fails.
#include <gtest/gtest.h>

#include "tests/support/MissingDependency.h"

namespace pawnsmith::test {
namespace {

struct CiCase {
  const char* value;  // nullptr: CI is not set
  bool fails;
};

TEST(MissingDependency, FailsOnlyWhenCiAsksForEveryDependency) {
  const CiCase cases[] = {
      {nullptr, false}, {"", false},     {"false", false}, {"0", false},   {"no", false},
      {"true", true},   {"TRUE", true},  {"True", true},   {"1", true},    {"truest", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MissingDependencyFails(c.value), c.fails) << "CI=" << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace pawnsmith::test
