/*
 * Picks a command by the program's first argument and runs it. A single table holds each command's
 * name, summary and function; the usage text and the lookup in RunProgram both walk it, so a new
 * row appears in both. The chosen function gets the arguments after its name, and its return value
 * is passed on as the exit code.
 */
#include "app/Commands.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace pawnsmith::app {

namespace {

constexpr std::array Table{
    Command{"figure", "compose a minifigure and print its LDraw type 1 lines", RunFigureCommand},
    Command{"catalogue", "print the part and colour lists the dialog offers", RunCatalogueCommand},
    Command{"render", "draw a minifigure into a PNG file, offscreen (Linux)", RunRenderCommand},
    Command{"edit", "open the Pawnsmith dialog on an LDraw file and add the figure to it", RunEditCommand},
};

void PrintProgramUsage(std::ostream& stream) {
  stream << "Usage: pawnsmith COMMAND [OPTION]...\n"
            "       pawnsmith --help\n"
            "       pawnsmith --version\n"
            "\n"
            "Pawnsmith composes LEGO minifigures for LDraw users.\n"
            "\n"
            "Commands:\n";
  for (const Command& command : Table) {
    std::string name(command.Name);
    name.resize(std::max<std::size_t>(name.size(), 10), ' ');
    stream << "  " << name << "  " << command.Summary << "\n";
  }
  stream << "\n"
            "Run \"pawnsmith COMMAND --help\" for the options of a command.\n";
}

}  // namespace

// The span stays valid for the whole run because Table has static storage.
std::span<const Command> AllCommands() { return Table; }

int RunProgram(CommandArguments arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    // Usage that was not asked for goes to err with ExitUsage; --help prints the same text on out
    // and succeeds.
    err << "pawnsmith: no command given\n\n";
    PrintProgramUsage(err);
    return ExitUsage;
  }
  const std::string_view name = arguments.front();
  if (name == "--help" || name == "-h" || name == "help") {
    PrintProgramUsage(out);
    return ExitSuccess;
  }
  if (name == "--version") return RunVersionCommand(out, err);
  for (const Command& command : Table)
    if (command.Name == name) return command.Run(arguments.subspan(1), out, err);

  err << "pawnsmith: unknown command \"" << name << "\"\n\n";
  PrintProgramUsage(err);
  return ExitUsage;
}

}  // namespace pawnsmith::app
