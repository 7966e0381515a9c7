#pragma once
// What a test does when something it needs is not on the machine: it skips, saying why, so that a
// fresh checkout still runs what it can; on CI (CI=true), which installs every dependency, it
// fails instead and names what is missing, so that a lost install step never passes unseen.
#include <gtest/gtest.h>

namespace pawnsmith::test {

// Whether the value of CI asks for every dependency to be present ("true" or "1", in any case).
bool MissingDependencyFails(const char* ciValue);

// The same for this process's environment.
bool MissingDependencyFails();

}  // namespace pawnsmith::test

// Ends the current test for want of `what` (a short name: "Xvfb", "the LDraw library"): skipped,
// with `reason` (anything a gtest message takes, `<<` included), or failed under CI=true.
#define PAWNSMITH_SKIP_WITHOUT(what, reason)                                                      \
  do {                                                                                            \
    if (::pawnsmith::test::MissingDependencyFails())                                              \
      GTEST_FAIL() << (what) << " is missing, and CI=true requires every dependency: " << reason; \
    else                                                                                          \
      GTEST_SKIP() << reason;                                                                     \
  } while (0)
