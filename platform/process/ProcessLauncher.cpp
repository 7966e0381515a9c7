#include "platform/process/ProcessLauncher.h"

namespace pawnsmith::platform {
namespace {

// Everything runs on the host's user-interface thread, so a plain pointer is enough.
ProcessLauncher* injected = nullptr;

ProcessLauncher& SystemLauncher() {
  static const std::unique_ptr<ProcessLauncher> launcher = MakeSystemProcessLauncher();
  return *launcher;
}

}  // namespace

ProcessLauncher& CurrentProcessLauncher() { return injected ? *injected : SystemLauncher(); }

bool LaunchProcess(const std::string& commandLine) {
  return CurrentProcessLauncher().Launch(commandLine);
}

ScopedProcessLauncher::ScopedProcessLauncher(ProcessLauncher& launcher) : previous_(injected) {
  injected = &launcher;
}

ScopedProcessLauncher::~ScopedProcessLauncher() { injected = previous_; }

}  // namespace pawnsmith::platform
