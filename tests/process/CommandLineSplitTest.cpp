// Reading a Windows command line into program and arguments.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/CommandLineSplit.h"

namespace pawnsmith::platform {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
  const char* commandLine;
  Words expected;
};
// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter. The brackets make leading and trailing blanks visible.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '[' << c.commandLine << ']'; }

class SplitCommandLineCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineCases, GivesProgramThenArguments) {
  EXPECT_EQ(SplitCommandLine(GetParam().commandLine), GetParam().expected)
      << "command line: [" << GetParam().commandLine << "]";
}

// Before a quote, backslashes count in pairs: each pair gives one backslash, and an odd one left
// over makes the quote literal. So two and a quote give one backslash and open a group, while
// three and a quote give one backslash and a quote character. A doubled quote inside a group
// closes and reopens it, so "a""b" is ab. The program name follows other rules: in pr\\"og a both
// backslashes stay, and the unclosed quote takes in the rest of the line.
INSTANTIATE_TEST_SUITE_P(
    WindowsRules, SplitCommandLineCases,
    ::testing::Values(
        // The viewers' own command lines.
        SplitCase{R"(C:\L3Lab\L3Lab.exe "C:\LDraw\\MODELS\PPawnsmith.dat" -PollSilent -NoCache -DontAddToMRU -NotReusable -FromLDAO -V2)",
                  {R"(C:\L3Lab\L3Lab.exe)", R"(C:\LDraw\\MODELS\PPawnsmith.dat)", "-PollSilent", "-NoCache",
                   "-DontAddToMRU", "-NotReusable", "-FromLDAO", "-V2"}},
        SplitCase{R"(C:\LDView\LDView.exe C:\LDraw\\MODELS\PPawnsmith.dat -Poll=3 -WindowWidth=640 -WindowHeight=480 -WindowMaximized=0)",
                  {R"(C:\LDView\LDView.exe)", R"(C:\LDraw\\MODELS\PPawnsmith.dat)", "-Poll=3", "-WindowWidth=640",
                   "-WindowHeight=480", "-WindowMaximized=0"}},
        // Separators: blanks and tabs, runs of them, leading and trailing ones.
        SplitCase{"", {}},
        SplitCase{"   \t ", {}},
        SplitCase{"  prog  a   b  ", {"prog", "a", "b"}},
        SplitCase{"prog\ta\t\tb\t", {"prog", "a", "b"}},
        SplitCase{"prog a\nb", {"prog", "a\nb"}},
        // Quotes group and vanish, also in the middle of an argument.
        SplitCase{R"(prog "a b" c)", {"prog", "a b", "c"}},
        SplitCase{R"(prog a" "b)", {"prog", "a b"}},
        SplitCase{R"(prog "a"b"c d")", {"prog", "abc d"}},
        SplitCase{R"(prog "tab	inside")", {"prog", "tab\tinside"}},
        SplitCase{R"(prog "unclosed quote)", {"prog", "unclosed quote"}},
        SplitCase{R"(prog "unclosed )", {"prog", "unclosed "}},
        // Empty quoted arguments are arguments.
        SplitCase{R"(prog "" "")", {"prog", "", ""}},
        SplitCase{R"(prog a "" b)", {"prog", "a", "", "b"}},
        SplitCase{R"(prog "")", {"prog", ""}},
        SplitCase{R"(prog "a""b")", {"prog", "ab"}},
        // Backslashes: literal unless before a quote.
        SplitCase{R"(prog a\b c\\d e\\\f)", {"prog", R"(a\b)", R"(c\\d)", R"(e\\\f)"}},
        SplitCase{R"(prog a\"b)", {"prog", R"(a"b)"}},
        SplitCase{R"(prog a\\"b c")", {"prog", R"(a\b c)"}},
        SplitCase{R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
        SplitCase{R"(prog a\\\\"b c")", {"prog", R"(a\\b c)"}},
        SplitCase{R"(prog "C:\dir\\" next)", {"prog", R"(C:\dir\)", "next"}},
        SplitCase{R"(prog "C:\dir\" next)", {"prog", R"(C:\dir" next)"}},
        SplitCase{R"(prog \"quoted\")", {"prog", R"("quoted")"}},
        SplitCase{R"(prog trailing\)", {"prog", R"(trailing\)"}},
        // The program name: runs to a blank unless quoted; its backslashes are always literal.
        SplitCase{R"("C:\Program Files\L3Lab\L3Lab.exe" -V2)", {R"(C:\Program Files\L3Lab\L3Lab.exe)", "-V2"}},
        SplitCase{R"(C:\Program Files\L3Lab\L3Lab.exe -V2)", {R"(C:\Program)", R"(Files\L3Lab\L3Lab.exe)", "-V2"}},
        SplitCase{R"("C:\dir\"  a)", {R"(C:\dir\)", "a"}},
        SplitCase{R"(C:\dir\"x y"\p.exe a)", {R"(C:\dir\x y\p.exe)", "a"}},
        SplitCase{R"(pr\\"og a)", {R"(pr\\og a)"}},
        SplitCase{R"("" a)", {"", "a"}},
        SplitCase{R"("prog"a b)", {"proga", "b"}}));

struct ReadingsCase {
  const char* commandLine;
  // The rest keeps its leading blank and its quotes, as it has not been split yet. The order of
  // the pairs matters, since the vectors are compared element by element.
  std::vector<std::pair<std::string, std::string>> expected;  // program, rest
};
void PrintTo(const ReadingsCase& c, std::ostream* os) { *os << '[' << c.commandLine << ']'; }

class ProgramReadingsCases : public ::testing::TestWithParam<ReadingsCase> {};

// An unquoted program path with blanks is ambiguous, so each reading pairs a possible name with
// what follows it, the shortest name first.
TEST_P(ProgramReadingsCases, TryEveryBlankOfAnUnquotedName) {
  std::vector<std::pair<std::string, std::string>> readings;
  // Copied into pairs of strings, which can be compared with the expected list and printed on
  // failure.
  for (const auto& reading : ProgramReadings(GetParam().commandLine))
    readings.emplace_back(reading.program, std::string(reading.arguments));
  EXPECT_EQ(readings, GetParam().expected) << "command line: [" << GetParam().commandLine << "]";
}

// A run of blanks gives one reading, at its first blank: "  prog a  b " yields prog, then prog a,
// then prog a  b, and the trailing blank stays in the rest. Without a trailing blank the last
// reading takes the whole line and leaves an empty rest. A quote within the first word settles the
// name, so there is one reading. A quote in a later word ends the search: prog a x"y z" stops
// after prog a.
INSTANTIATE_TEST_SUITE_P(
    WindowsSearch, ProgramReadingsCases,
    ::testing::Values(
        ReadingsCase{"", {}},
        ReadingsCase{"  ", {}},
        ReadingsCase{"prog", {{"prog", ""}}},
        ReadingsCase{"  prog a  b ", {{"prog", " a  b "}, {"prog a", "  b "}, {"prog a  b", " "}}},
        ReadingsCase{R"(C:\My Viewers\L3Lab.exe "C:\LDraw\\MODELS\PPawnsmith.dat" -V2)",
                     {{R"(C:\My)", R"( Viewers\L3Lab.exe "C:\LDraw\\MODELS\PPawnsmith.dat" -V2)"},
                      {R"(C:\My Viewers\L3Lab.exe)", R"( "C:\LDraw\\MODELS\PPawnsmith.dat" -V2)"}}},
        ReadingsCase{R"("C:\My Viewers\L3Lab.exe" -V2 x)", {{R"(C:\My Viewers\L3Lab.exe)", " -V2 x"}}},
        ReadingsCase{R"(C:\a"b c"\p.exe x)", {{R"(C:\ab c\p.exe)", " x"}}},
        ReadingsCase{"prog a\tb", {{"prog", " a\tb"}, {"prog a", "\tb"}, {"prog a\tb", ""}}},
        ReadingsCase{R"(prog a x"y z")", {{"prog", R"( a x"y z")"}, {"prog a", R"( x"y z")"}}}));

TEST(SplitArguments, UsesTheArgumentRulesFromTheFirstWord) {
  // The first word shows which rules apply. Read as a program name it would keep both backslashes,
  // but as an argument the pair before the quote becomes one.
  EXPECT_EQ(SplitArguments(R"(a\\"b c" "")"), (Words{R"(a\b c)", ""}));
  EXPECT_EQ(SplitArguments("  "), Words{});
}

}  // namespace
}  // namespace pawnsmith::platform
