/*
 * Calls a command function directly with string arguments and two string streams, so a test can
 * check the exit code and both outputs without starting a process.
 */
#pragma once
// Runs a command of pawnsmith in-process and keeps what it wrote.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"

namespace pawnsmith::test {

struct CommandResult {
  int code = -1;
  std::string out;
  std::string err;
};

inline CommandResult RunCommand(app::CommandFunction command, const std::vector<std::string>& arguments) {
  // The views borrow from arguments, which the caller keeps alive until the command has returned.
  std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out, err;
  CommandResult result;
  result.code = command(views, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline CommandResult RunFigure(const std::vector<std::string>& arguments) {
  return RunCommand(app::RunFigureCommand, arguments);
}

inline CommandResult RunPawnsmith(const std::vector<std::string>& arguments) {
  return RunCommand(app::RunProgram, arguments);
}

}  // namespace pawnsmith::test
