#pragma once
// The commands of the program pawnsmith. Each command lives in its own file and is one row of
// the table in Commands.cpp.
#include <iosfwd>
#include <span>
#include <string_view>

namespace pawnsmith::app {

// The arguments after the command's name.
using CommandArguments = std::span<const std::string_view>;
// Returns the exit code; writes its result on out and its messages on err.
using CommandFunction = int (*)(CommandArguments arguments, std::ostream& out, std::ostream& err);

struct Command {
  std::string_view Name;
  std::string_view Summary;  // one line for "pawnsmith --help"
  CommandFunction Run;
};

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // the command could not do its work
inline constexpr int ExitUsage = 2;    // the command line is wrong

std::span<const Command> AllCommands();

// The whole program: arguments are argv without the program name.
int RunProgram(CommandArguments arguments, std::ostream& out, std::ostream& err);

// pawnsmith figure: composes a figure and prints its LDraw lines (FigureCommand.cpp).
int RunFigureCommand(CommandArguments arguments, std::ostream& out, std::ostream& err);

// pawnsmith catalogue: prints what the dialog offers at start-up (CatalogueCommand.cpp).
int RunCatalogueCommand(CommandArguments arguments, std::ostream& out, std::ostream& err);

// pawnsmith render: draws a figure into a PNG file (RenderLoader.cpp, RenderCommand.cpp).
int RunRenderCommand(CommandArguments arguments, std::ostream& out, std::ostream& err);

// pawnsmith edit: opens the plug-in's dialog on a file, as the editor does (EditCommand.cpp).
int RunEditCommand(CommandArguments arguments, std::ostream& out, std::ostream& err);

enum class PluginUserInterface;
// The same, for a build whose plug-in shows its dialog as given (the suites' stand-in builds).
int RunEditCommandWith(CommandArguments arguments, std::ostream& out, std::ostream& err,
                       PluginUserInterface builtPlugin);

// pawnsmith --version: the plug-in's name and version (EditCommand.cpp).
int RunVersionCommand(std::ostream& out, std::ostream& err);

}  // namespace pawnsmith::app
