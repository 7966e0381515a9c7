#pragma once
// Reading a Windows command line into its program name and arguments, by the rules of the
// Microsoft C runtime (and CommandLineToArgvW):
// - blanks and tabs separate arguments; double quotes group and are dropped;
// - in an argument, backslashes are literal unless a double quote follows them: 2n backslashes
//   and a quote give n backslashes and toggle the quoting, 2n+1 backslashes and a quote give n
//   backslashes and a literal quote;
// - the program name runs to the next blank or tab outside quotes; quotes there toggle and are
//   dropped, and backslashes are always literal (so "C:\dir\" ends in a backslash).
// Leading blanks are skipped; an empty or blank command line has no program.
#include <string>
#include <string_view>
#include <vector>

namespace pawnsmith::platform {

// The program name followed by the arguments.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Only the argument rules: the text after the program name.
std::vector<std::string> SplitArguments(std::string_view text);

// One way of reading where the program name ends.
struct ProgramReading {
  std::string program;
  std::string_view arguments;  // the rest of the command line, a view into it
};

// The readings that Windows tries, in its order, when it looks for the program of a command
// line: a name that holds no quote is tried up to its first blank, then up to each later blank
// (so an unquoted "C:\Program Files\x.exe" is found), and finally as the whole line. A name with
// quotes has a single reading. Empty when the command line is blank.
std::vector<ProgramReading> ProgramReadings(std::string_view commandLine);

}  // namespace pawnsmith::platform
