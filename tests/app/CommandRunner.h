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
  // The line that says the command found no catalogue, kept out of err: the test programs have
  // no Plugins/MiniPart.ini beside them, and most cases are about something else.
  std::string noCatalogue;
};

// Moves the "no catalogue" line from the result's err into its noCatalogue.
inline void SetNoCatalogueApart(CommandResult& result) {
  constexpr std::string_view kNote = ": no catalogue: ";
  const std::size_t note = result.err.find(kNote);
  if (note == std::string::npos) return;
  const std::size_t start = result.err.rfind('\n', note);
  const std::size_t begin = start == std::string::npos ? 0 : start + 1;
  const std::size_t end = result.err.find('\n', note);
  const std::size_t stop = end == std::string::npos ? result.err.size() : end + 1;
  result.noCatalogue = result.err.substr(begin, stop - begin);
  result.err.erase(begin, stop - begin);
}

inline CommandResult RunCommand(app::CommandFunction command, const std::vector<std::string>& arguments) {
  std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out, err;
  CommandResult result;
  result.code = command(views, out, err);
  result.out = out.str();
  result.err = err.str();
  SetNoCatalogueApart(result);
  return result;
}

inline CommandResult RunFigure(const std::vector<std::string>& arguments) {
  return RunCommand(app::RunFigureCommand, arguments);
}

inline CommandResult RunPawnsmith(const std::vector<std::string>& arguments) {
  return RunCommand(app::RunProgram, arguments);
}

}  // namespace pawnsmith::test
