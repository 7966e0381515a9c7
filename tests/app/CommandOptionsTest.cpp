// The one option parser of the commands, on a small table of its own: values, flags, --help, the
// ways the commands name what they refuse, and the passing-on of another table's options; then
// the commands' own readings where they differ, message for message.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandOptions.h"
#include "app/figure/FigureUsage.h"
#include "tests/app/CommandRunner.h"

namespace pawnsmith {
namespace {

using app::Option;
using app::OptionKind;
using app::OptionSyntax;
using app::OptionTable;
using app::UnknownOptionNaming;

// What the options did, in their order: "--value a", "--flag", "operand x", "help".
struct Log {
  // The lambdas of kOptions and TakeOperand only append here, so the vector holds both the order
  // of the calls and the value each one was given.
  std::vector<std::string> Steps;
};

// Each row only records its call, so a test sees what the parser passed and when. The two help
// rows log the bare word "help", which Read uses to check the parser's return value. "-h" is a row
// of its own, not a short form derived from "--help".
constexpr Option<Log> kOptions[] = {
    {"--flag", OptionKind::Flag, [](Log& log, std::string_view) { log.Steps.push_back("--flag"); }},
    {"--value", OptionKind::Value,
     [](Log& log, std::string_view value) { log.Steps.push_back("--value " + std::string(value)); }},
    {"--help", OptionKind::Help, [](Log& log, std::string_view) { log.Steps.push_back("help"); }},
    {"-h", OptionKind::Help, [](Log& log, std::string_view) { log.Steps.push_back("help"); }},
};

// An empty argument is logged too, as "operand " with nothing after it, which is what the
// EmptyOperand case expects.
void TakeOperand(Log& log, std::string_view argument) { log.Steps.push_back("operand " + std::string(argument)); }

// The syntaxes of the commands: figure's and render's (the defaults), catalogue's, edit's.
enum class Syntax { Figure, Catalogue, Edit };

// The option rows are the same for every syntax; only the settings and the operand function
// differ. So when two cases with the same arguments expect different texts, the syntax alone
// accounts for it.
OptionTable<Log> TableOf(Syntax syntax) {
  switch (syntax) {
    // Without an operand function, an argument that is not an option is refused: "a=b" gives the
    // message unexpected argument "a=b".
    case Syntax::Figure: return {kOptions};
    case Syntax::Catalogue: return {kOptions, {.Unknown = UnknownOptionNaming::QuotedName}};
    // Edit leaves the switch for the return below it, so the function ends in a return for
    // whatever value it is given.
    case Syntax::Edit: break;
  }
  // With these settings a "--value" at the end reads as: unknown option --value, without quotes,
  // where the defaults say that it needs a value. "-" reaches TakeOperand and is logged as
  // "operand -", and "--value=a" is refused whole.
  return {kOptions,
          {.ValueAfterEquals = false,
           .Unknown = UnknownOptionNaming::BareArgument,
           .LoneDashIsOperand = true,
           .ValueMissingIsUnknown = true},
          TakeOperand};
}

// The steps joined by "|", or "error: " and the message.
std::string Read(Syntax syntax, const std::vector<std::string>& arguments) {
  // The views point into the strings of arguments, which the caller keeps alive for the whole
  // call; the log copies what it keeps into strings of its own.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  Log log;
  try {
    const app::OptionsRead read = app::ReadOptions(TableOf(syntax), views, log);
    // UpToHelp must be returned exactly when the last step is "help". No other row or operand can
    // log that bare word, since their steps are "--flag" or carry a prefix: the arguments
    // "--value", "--help" log "--value --help", which does not count as help.
    EXPECT_EQ(read == app::OptionsRead::UpToHelp, !log.Steps.empty() && log.Steps.back() == "help");
  } catch (const app::UsageError& error) {
    // Steps logged before the fault are dropped here: "x", "--value" in edit's syntax yields the
    // message alone, without "operand x".
    return std::string("error: ") + error.what();
  }
  std::string steps;
  // The bar goes before each step but the first, so "--value a" and "--flag" become "--value
  // a|--flag", and an empty log gives an empty string.
  for (const std::string& step : log.Steps) steps += (steps.empty() ? "" : "|") + step;
  return steps;
}

struct ReadCase {
  // Becomes part of the test's name through the lambda at the end of the instantiation, so it must
  // be unique and hold no spaces or punctuation, which googletest refuses in such names.
  const char* name;
  Syntax syntax;
  std::vector<std::string> arguments;
  // The whole text Read returns: the joined steps or, after "error: ", the exact message.
  const char* expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class OptionReadingTest : public testing::TestWithParam<ReadCase> {};

TEST_P(OptionReadingTest, AppliesTheOptionsOrNamesTheFault) {
  EXPECT_EQ(Read(GetParam().syntax, GetParam().arguments), GetParam().expected);
}

// Several arguments recur under different syntaxes to pin down the naming. "--bogus=1" is quoted
// whole for Figure, cut at the equals sign to "--bogus" for Catalogue and left unquoted for Edit.
// The cut is for names with two dashes only: Catalogue still quotes "-x=1" and "-h=x" whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionReadingTest,
    testing::Values(
        ReadCase{"Nothing", Syntax::Figure, {}, ""},
        ReadCase{"InTheirOrder", Syntax::Figure, {"--value", "a", "--flag", "--value=b"}, "--value a|--flag|--value b"},
        // Which one counts is the command's: the parser applies both.
        ReadCase{"GivenTwice", Syntax::Figure, {"--value", "a", "--value", "b"}, "--value a|--value b"},
        ReadCase{"ValueMissingAtTheEnd", Syntax::Figure, {"--flag", "--value"}, "error: --value needs a value"},
        ReadCase{"ValueMissingAtTheEndOfEdit", Syntax::Edit, {"x", "--value"}, "error: unknown option --value"},
        ReadCase{"ValueAfterEquals", Syntax::Figure, {"--value=a=b"}, "--value a=b"},
        ReadCase{"EmptyValueAfterEquals", Syntax::Figure, {"--value="}, "--value "},
        ReadCase{"NoValueAfterEqualsInEdit", Syntax::Edit, {"--value=a"}, "error: unknown option --value=a"},
        ReadCase{"FlagGivenAValue", Syntax::Figure, {"--flag=x"}, "error: --flag takes no value"},
        ReadCase{"FlagGivenAnEmptyValue", Syntax::Catalogue, {"--flag="}, "error: --flag takes no value"},
        ReadCase{"HelpGivenAValue", Syntax::Figure, {"--help=x"}, "error: --help takes no value"},
        // A value is the next argument, whatever it looks like.
        ReadCase{"ValueLikeAnOption", Syntax::Figure, {"--value", "--flag"}, "--value --flag"},
        ReadCase{"ValueLikeHelp", Syntax::Figure, {"--value", "--help", "--flag"}, "--value --help|--flag"},
        ReadCase{"ValueLikeHelpInEdit", Syntax::Edit, {"--value", "-h", "x"}, "--value -h|operand x"},
        ReadCase{"ValueLikeAnUnknownOption", Syntax::Catalogue, {"--value", "--bogus"}, "--value --bogus"},
        // --help ends the reading wherever it stands; what came before it was read.
        ReadCase{"HelpAlone", Syntax::Figure, {"--help"}, "help"},
        ReadCase{"HelpLast", Syntax::Figure, {"--value", "a", "--help"}, "--value a|help"},
        ReadCase{"HelpFirst", Syntax::Figure, {"--help", "--bogus", "--value"}, "help"},
        ReadCase{"HelpBetween", Syntax::Edit, {"x", "-h", "y", "z"}, "operand x|help"},
        ReadCase{"HelpAfterAFault", Syntax::Figure, {"--bogus", "--help"}, "error: unknown option \"--bogus\""},
        ReadCase{"TheFirstFaultCounts", Syntax::Figure, {"--flag=1", "--bogus"}, "error: --flag takes no value"},
        ReadCase{"UnknownOption", Syntax::Figure, {"--bogus"}, "error: unknown option \"--bogus\""},
        ReadCase{"UnknownOptionWithValue", Syntax::Figure, {"--bogus=1"}, "error: unknown option \"--bogus=1\""},
        ReadCase{"UnknownOptionByName", Syntax::Catalogue, {"--bogus=1"}, "error: unknown option \"--bogus\""},
        ReadCase{"UnknownShortOptionByName", Syntax::Catalogue, {"-x=1"}, "error: unknown option \"-x=1\""},
        ReadCase{"UnknownOptionInEdit", Syntax::Edit, {"--bogus=1"}, "error: unknown option --bogus=1"},
        ReadCase{"NamesAreExact", Syntax::Figure, {"--fla"}, "error: unknown option \"--fla\""},
        ReadCase{"NamesAreCaseSensitive", Syntax::Figure, {"--FLAG"}, "error: unknown option \"--FLAG\""},
        ReadCase{"ShortHelpIsATableRow", Syntax::Catalogue, {"-h=x"}, "error: unknown option \"-h=x\""},
        ReadCase{"DoubleDashIsAnOption", Syntax::Edit, {"--", "x"}, "error: unknown option --"},
        ReadCase{"LoneDash", Syntax::Figure, {"-"}, "error: unknown option \"-\""},
        ReadCase{"LoneDashIsAnOperandInEdit", Syntax::Edit, {"-"}, "operand -"},
        ReadCase{"StrayArgument", Syntax::Figure, {"--flag", "a=b"}, "error: unexpected argument \"a=b\""},
        ReadCase{"EmptyArgument", Syntax::Catalogue, {""}, "error: unexpected argument \"\""},
        ReadCase{"EmptyOperand", Syntax::Edit, {"", "x"}, "operand |operand x"},
        ReadCase{"OperandsBetweenOptions", Syntax::Edit, {"x", "--value", "v", "y"}, "operand x|--value v|operand y"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// pawnsmith render's way: its own options are read, the rest passed on for the figure's table.
struct Own {
  std::vector<std::string> Steps;
};

// Only this table's functions get an Own to write to. kOptions is handed over beside it so that
// the reader knows which foreign options take the next argument as their value.
constexpr Option<Own> kOwnOptions[] = {
    {"--out", OptionKind::Value, [](Own& own, std::string_view v) { own.Steps.push_back("--out " + std::string(v)); }},
};

struct PassCase {
  const char* name;
  // Each argument ends up in one of the two lists below. Those in own are logged as "--out a"
  // whether they came as two arguments or as "--out=a"; those in passed keep their spelling, so
  // "--value=x" remains one argument.
  std::vector<std::string> arguments;
  std::vector<std::string> own;
  std::vector<std::string> passed;
};

// In "--value", "--out", "--out", "b" the first "--out" is the value of "--value" and is passed on
// with it; the second is read as our own option, with "b". Without the other table's kinds, the
// first "--out" would wrongly take the second as its value.
TEST(OptionPassingOnTest, PassesTheOthersOnWithTheirValues) {
  const PassCase cases[] = {
      {"flags and values", {"--flag", "--out", "a", "--value", "v"}, {"--out a"}, {"--flag", "--value", "v"}},
      // A value of the other table's option is never taken for one of ours.
      {"a value like ours", {"--value", "--out", "--out", "b"}, {"--out b"}, {"--value", "--out"}},
      {"a value after equals", {"--value=x", "--out", "a"}, {"--out a"}, {"--value=x"}},
      {"our value after equals", {"--out=a", "--flag"}, {"--out a"}, {"--flag"}},
      // The other table refuses these itself, when it reads them.
      {"a value missing", {"--out", "a", "--value"}, {"--out a"}, {"--value"}},
      {"unknown and stray", {"--bogus", "x", "-", "--out", "a"}, {"--out a"}, {"--bogus", "x", "-"}},
      {"help", {"--help", "--out", "a"}, {"--out a"}, {"--help"}},
      {"given twice", {"--out", "a", "--out", "b"}, {"--out a", "--out b"}, {}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string_view> views(c.arguments.begin(), c.arguments.end());
    Own own;
    const std::vector<std::string_view> passed =
        app::ReadOptionsPassingOn(OptionTable<Own>{kOwnOptions}, std::span<const Option<Log>>(kOptions), views, own);
    EXPECT_EQ(own.Steps, c.own);
    // Copied into strings because vectors of views and of strings do not compare with each other.
    EXPECT_EQ(std::vector<std::string>(passed.begin(), passed.end()), c.passed);
  }
}

// "--help" belongs to the other table here and is passed on without ending the reading. The error
// proves it: "--out" after it is still reached and found to lack its value.
TEST(OptionPassingOnTest, OurOwnOptionsAreReadPastHelp) {
  const std::vector<std::string_view> arguments{"--help", "--out"};
  Own own;
  try {
    app::ReadOptionsPassingOn(OptionTable<Own>{kOwnOptions}, std::span<const Option<Log>>(kOptions), arguments, own);
    // Reached only when nothing was thrown; without it the test would pass in that case.
    ADD_FAILURE() << "no error";
  } catch (const app::UsageError& error) {
    EXPECT_STREQ(error.what(), "--out needs a value");
  }
}

// Each command's reading where the commands differ, as standard error shows it.
struct CommandCase {
  // Shown by SCOPED_TRACE only, so unlike the names of ReadCase it may hold spaces.
  const char* name;
  app::CommandFunction command;
  std::vector<std::string> arguments;
  const char* firstLine;  // of standard error; nullptr: the help on standard output
};

TEST(CommandReadingTest, EachCommandKeepsItsMessages) {
  // The order of faults and help decides many of these. In "--plugin", "--help" the second is the
  // plug-in's value, so a FILE is missing; in "a.ldr", "-", "--help" the dash is already a second
  // FILE, refused before the help is reached. After "-h", "b.ldr" is not read and so does not
  // count as a second one.
  const CommandCase cases[] = {
      {"figure names the argument", app::RunFigureCommand, {"--bogus=1"}, "pawnsmith figure: unknown option \"--bogus=1\""},
      {"figure has no -h", app::RunFigureCommand, {"-h"}, "pawnsmith figure: unknown option \"-h\""},
      {"figure's lone dash", app::RunFigureCommand, {"-"}, "pawnsmith figure: unknown option \"-\""},
      {"figure's value like help", app::RunFigureCommand, {"--part", "--help"},
       "pawnsmith figure: --part takes SLOT=FILE, not \"--help\""},
      {"figure's help before a fault", app::RunFigureCommand, {"--list", "--help", "--bogus"}, nullptr},
      {"figure's help after a fault", app::RunFigureCommand, {"--color", "torso=red", "--help"},
       "pawnsmith figure: --color torso=red: \"red\" is not an LDraw colour number"},
      {"catalogue names the option", app::RunCatalogueCommand, {"--colour=4"}, "pawnsmith catalogue: unknown option \"--colour\""},
      {"catalogue's short help", app::RunCatalogueCommand, {"--check", "--json", "-h"}, nullptr},
      {"catalogue's help with a value", app::RunCatalogueCommand, {"--help="}, "pawnsmith catalogue: --help takes no value"},
      {"catalogue's value after equals", app::RunCatalogueCommand, {"--check", "--jobs=0"},
       "pawnsmith catalogue: --jobs needs a positive number, not \"0\""},
      {"catalogue's lone dash", app::RunCatalogueCommand, {"-"}, "pawnsmith catalogue: unknown option \"-\""},
      {"edit's plug-in last", app::RunEditCommand, {"a.ldr", "--plugin"}, "pawnsmith edit: unknown option --plugin"},
      {"edit takes no equals", app::RunEditCommand, {"--plugin=x", "a.ldr"}, "pawnsmith edit: unknown option --plugin=x"},
      {"edit's plug-in like help", app::RunEditCommand, {"--plugin", "--help"}, "pawnsmith edit: no FILE given"},
      {"edit's second file", app::RunEditCommand, {"a.ldr", "-", "--help"}, "pawnsmith edit: one FILE only"},
      {"edit's empty file", app::RunEditCommand, {""}, "pawnsmith edit: no FILE given"},
      {"edit's help after a file", app::RunEditCommand, {"a.ldr", "-h", "b.ldr"}, nullptr},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // RunCommand moves the "no catalogue" line out of err; otherwise it could stand where the
    // checks below expect nothing or the message.
    const test::CommandResult result = test::RunCommand(c.command, c.arguments);
    if (!c.firstLine) {
      EXPECT_EQ(result.code, app::ExitSuccess);
      EXPECT_TRUE(result.out.starts_with("Usage: pawnsmith ")) << result.out;
      EXPECT_EQ(result.err, "");
      // Must skip the checks of a refusal: the last one would compare a string with a null
      // pointer.
      continue;
    }
    EXPECT_EQ(result.code, app::ExitUsage);
    EXPECT_EQ(result.out, "");
    // If there is no line end, find gives npos and substr keeps the whole text, so a message on a
    // single line compares as well.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.firstLine);
  }
}

// The layouts differ: figure and catalogue put an empty line after the message and close with a
// hint to --help, while edit adds just its one usage line.
TEST(CommandReadingTest, AUsageErrorIsFollowedByTheUsage) {
  EXPECT_EQ(test::RunFigure({"--figure", "0"}).err,
            std::string("pawnsmith figure: --figure counts from 1\n\n") + std::string(app::Usage) +
                "Run \"pawnsmith figure --help\" for the options.\n");
  // The number 2 is acceptable in itself; what is refused is "--jobs" without "--check".
  const test::CommandResult catalogue = test::RunCommand(app::RunCatalogueCommand, {"--jobs", "2"});
  EXPECT_TRUE(catalogue.err.starts_with("pawnsmith catalogue: --jobs needs --check\n\nUsage: pawnsmith catalogue "));
  EXPECT_TRUE(catalogue.err.ends_with("\nRun \"pawnsmith catalogue --help\" for the options.\n")) << catalogue.err;
  EXPECT_EQ(test::RunCommand(app::RunEditCommand, {"a.ldr", "b.ldr"}).err,
            "pawnsmith edit: one FILE only\nUsage: pawnsmith edit [--plugin LIBRARY] [--ldraw DIR] FILE\n");
}

}  // namespace
}  // namespace pawnsmith
