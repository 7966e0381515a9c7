#pragma once
// Starting a program with CreateProcessA: the command line as it stands names the program,
// nothing is inherited, the window shows without taking the focus, and nobody waits.
#include "platform/process/ProcessLauncher.h"

namespace pawnsmith::platform {

class Win32ProcessLauncher : public ProcessLauncher {
public:
  bool Launch(const std::string& commandLine) override;
};

}  // namespace pawnsmith::platform
