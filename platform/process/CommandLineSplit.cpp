/*
 * Cuts a command line into a program name and arguments with two small scanners, one for the name
 * and one for an argument, each adding to a string and returning the position where it stopped.
 * Splitting a whole line runs the name scanner once and then the argument scanner until the text
 * ends. Listing the possible program names uses the name scanner only to see whether the first
 * word holds a quote, and otherwise offers each word end as a candidate.
 */
#include "platform/process/CommandLineSplit.h"

namespace pawnsmith::platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

// The program name starting at i; returns the position after it.
std::size_t ReadProgramName(std::string_view text, std::size_t i, std::string& name) {
  bool quoted = false;
  // A quote left open makes the name run to the end of the text, blanks included.
  for (; i < text.size() && (quoted || !IsBlank(text[i])); ++i) {
    if (text[i] == '"')
      quoted = !quoted;
    else
      name += text[i];
  }
  return i;
}

// One argument starting at i (not at a blank); returns the position after it.
std::size_t ReadArgument(std::string_view text, std::size_t i, std::string& argument) {
  bool quoted = false;
  while (i < text.size()) {
    // The run of backslashes is counted before any is copied, because its meaning depends on
    // whether a quote follows.
    std::size_t backslashes = 0;
    while (i < text.size() && text[i] == '\\') {
      ++backslashes;
      ++i;
    }
    if (i < text.size() && text[i] == '"') {
      // Two backslashes and a quote give one backslash and toggle the quoting; three give one
      // backslash and a literal quote.
      argument.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1)
        argument += '"';
      else
        quoted = !quoted;
      ++i;
      continue;
    }
    argument.append(backslashes, '\\');
    // At the end of the text this test also keeps text[i] below from reading past it.
    if (i == text.size() || (IsBlank(text[i]) && !quoted)) break;
    argument += text[i++];
  }
  return i;
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  // ReadArgument starts on a character that is not blank and so consumes at least one, which keeps
  // the loop moving.
  for (std::size_t i = SkipBlanks(text, 0); i < text.size(); i = SkipBlanks(text, i)) {
    std::string argument;
    i = ReadArgument(text, i, argument);
    // Added even when empty, so a bare pair of quotes counts as an argument.
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  const std::size_t start = SkipBlanks(commandLine, 0);
  if (start == commandLine.size()) return {};
  std::string program;
  const std::size_t end = ReadProgramName(commandLine, start, program);
  std::vector<std::string> result{std::move(program)};
  for (auto& argument : SplitArguments(commandLine.substr(end))) result.push_back(std::move(argument));
  return result;
}

std::vector<ProgramReading> ProgramReadings(std::string_view commandLine) {
  const std::size_t start = SkipBlanks(commandLine, 0);
  if (start == commandLine.size()) return {};
  std::vector<ProgramReading> readings;
  std::string first;
  const std::size_t firstEnd = ReadProgramName(commandLine, start, first);
  const std::string_view firstToken = commandLine.substr(start, firstEnd - start);
  if (firstToken.find('"') != std::string_view::npos) {
    readings.push_back({std::move(first), commandLine.substr(firstEnd)});
    return readings;
  }
  // Every end of a word up to the next quote is a place where the name may end.
  const std::size_t quote = commandLine.find('"', start);
  // The scan stops at the first quote, so no candidate name contains one.
  const std::size_t limit = quote == std::string_view::npos ? commandLine.size() : quote;
  // For C:\a b\x.exe -q the candidates are C:\a, then C:\a b\x.exe, then the whole line with no
  // arguments; i runs up to the size itself to reach the last.
  for (std::size_t i = start; i <= limit; ++i) {
    const bool wordEnds = i == commandLine.size() || IsBlank(commandLine[i]);
    // Within a run of blanks only the first ends a word, so no name is listed twice with extra
    // blanks.
    if (!wordEnds || i == start || IsBlank(commandLine[i - 1])) continue;
    readings.push_back({std::string(commandLine.substr(start, i - start)), commandLine.substr(i)});
  }
  return readings;
}

}  // namespace pawnsmith::platform
