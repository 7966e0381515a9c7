#pragma once
// Starting a program from a Windows command line on a POSIX system. The command line is read
// by the Windows rules (CommandLineSplit.h), the program's backslashes become slashes, and a
// program named "x.exe" that does not exist is looked for as "x". The program runs detached:
// in a session of its own, reaped by init, with default signal handling and no descriptors of
// the caller beyond standard input, output and error.
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/ProcessLauncher.h"

namespace pawnsmith::platform {

struct ResolvedProgram {
  std::string path;                    // what is executed
  std::vector<std::string> arguments;  // the whole argument vector, starting with path
  bool found = false;                  // whether path names an existing file
};

// The program and arguments a command line starts here. When no reading of the command line
// names an existing file, the first reading stands (with found false); a blank command line
// gives an empty path.
ResolvedProgram ResolveCommandLine(std::string_view commandLine);

class PosixProcessLauncher : public ProcessLauncher {
public:
  bool Launch(const std::string& commandLine) override;
};

}  // namespace pawnsmith::platform
