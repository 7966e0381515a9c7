// Standing in for the system launcher.
#include <gtest/gtest.h>

#include "platform/process/ProcessLauncher.h"
#include "platform/process/RecordingProcessLauncher.h"

namespace pawnsmith::platform {
namespace {

// Each scope must put back the launcher that was current when it began, not the system one. The
// nesting shows this, as the third launch has to reach outer again.
TEST(ScopedProcessLauncher, RoutesLaunchesToTheInjectedLauncherAndNests) {
  ProcessLauncher& system = CurrentProcessLauncher();
  RecordingProcessLauncher outer;
  {
    ScopedProcessLauncher outerScope(outer);
    EXPECT_TRUE(LaunchProcess("first -x"));
    // Constructed with false, it makes LaunchProcess report failure, yet it still records the
    // command line. It is declared outside the inner scope so its record can be read afterwards.
    RecordingProcessLauncher inner(false);
    {
      ScopedProcessLauncher innerScope(inner);
      EXPECT_FALSE(LaunchProcess("second"));
    }
    EXPECT_EQ(&CurrentProcessLauncher(), &outer);
    EXPECT_TRUE(LaunchProcess("third"));
    EXPECT_EQ(inner.CommandLines(), (std::vector<std::string>{"second"}));
  }
  EXPECT_EQ(outer.CommandLines(), (std::vector<std::string>{"first -x", "third"}));
  EXPECT_EQ(&CurrentProcessLauncher(), &system);
}

}  // namespace
}  // namespace pawnsmith::platform
