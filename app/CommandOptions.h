#pragma once
// The one reading of a command line that every command of pawnsmith uses. A command gives a table
// of its options (each one's name, whether it takes a value, and what it does with it) and the
// loop applies them in the order given; UsageError is the one error of a wrong command line (exit
// status 2). The checks of each value, and of which options go together, stay with the command,
// which throws the same error.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"

namespace pawnsmith::app {

class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Writes a usage error as figure, render and catalogue do: the message, the command's usage and
// where its help is. Returns ExitUsage.
int ReportUsageError(std::ostream& err, std::string_view command, std::string_view usage, const UsageError& error);

// Text in double quotes, as the messages name what was given.
std::string Quoted(std::string_view text);

// The value of an option that names a file; an empty one names none and is refused
// (UsageError), as every other wrong value.
std::string FileName(std::string_view option, std::string_view value);

enum class OptionKind {
  Flag,   // takes no value
  Value,  // takes one: the next argument, whatever it looks like, or what follows "--name="
  Help,   // takes no value and ends the reading: what follows it is not read
};

template <typename Request>
struct Option {
  std::string_view Name;
  OptionKind Kind;
  void (*Apply)(Request& request, std::string_view value);  // an empty value for a flag
};

// How the message of an unknown option names it.
enum class UnknownOptionNaming {
  QuotedArgument,  // unknown option "--colour=4"
  QuotedName,      // unknown option "--colour", without the value after "="
  BareArgument,    // unknown option --colour=4
};

// Where the commands have always read their lines differently; each keeps its way, so that none
// of their messages changes. The defaults are pawnsmith figure's and render's.
struct OptionSyntax {
  // "--name=value" gives an option its value; pawnsmith edit takes one only as the next argument.
  bool ValueAfterEquals = true;
  UnknownOptionNaming Unknown = UnknownOptionNaming::QuotedArgument;
  // "-" is an operand, not an option (pawnsmith edit's FILE).
  bool LoneDashIsOperand = false;
  // An option that takes a value, given last, is refused as an unknown option instead of one
  // that needs a value (pawnsmith edit's --plugin).
  bool ValueMissingIsUnknown = false;
};

template <typename Request>
struct OptionTable {
  std::span<const Option<Request>> Options;
  OptionSyntax Syntax = {};
  // Takes each argument that is no option (pawnsmith edit's FILE); without it such an argument
  // is refused.
  void (*Operand)(Request& request, std::string_view argument) = nullptr;
};

enum class OptionsRead {
  All,
  UpToHelp,  // the reading ended at a Help option; the command's own checks are not made
};

// The loop's walk over the arguments, the same for every table (CommandOptions.cpp).
class ArgumentWalk {
public:
  ArgumentWalk(CommandArguments arguments, const OptionSyntax& syntax);

  bool AtEnd() const { return index_ >= arguments_.size(); }
  void Next();
  // The argument as given, and the name of the option it gives (before "=" where its value
  // follows one).
  std::string_view Argument() const { return arguments_[index_]; }
  std::string_view Name() const { return name_; }
  bool IsOption() const;
  // The value of the option of this kind given here, the walk moved past it; throws UsageError
  // when it is missing, or given to an option that takes none.
  std::string_view ValueFor(OptionKind kind);
  // Refuses the argument as an unknown option or an unexpected argument.
  [[noreturn]] void Refuse() const;
  // Appends the argument, and the next one as its value where valueFollows and none follows
  // "=", to passed.
  void PassOn(bool valueFollows, std::vector<std::string_view>& passed);

private:
  void Read();

  CommandArguments arguments_;
  OptionSyntax syntax_;
  std::size_t index_ = 0;
  std::string_view name_;
  std::optional<std::string_view> valueAfterEquals_;
};

template <typename Request>
const Option<Request>* FindOption(std::span<const Option<Request>> options, std::string_view name) {
  for (const Option<Request>& option : options)
    if (option.Name == name) return &option;
  return nullptr;
}

// The loop: each option of the table applied in turn, with its value; notOurs(walk) is called for
// each argument that names none of them.
template <typename Request, typename NotOurs>
OptionsRead ReadOptionsWith(const OptionTable<Request>& table, CommandArguments arguments, Request& request,
                            NotOurs notOurs) {
  for (ArgumentWalk walk(arguments, table.Syntax); !walk.AtEnd(); walk.Next()) {
    const Option<Request>* option = FindOption(table.Options, walk.Name());
    if (!option) {
      notOurs(walk);
      continue;
    }
    option->Apply(request, walk.ValueFor(option->Kind));
    if (option->Kind == OptionKind::Help) return OptionsRead::UpToHelp;
  }
  return OptionsRead::All;
}

// Reads the whole line against the table; an argument that is none of its options is an operand
// where the table takes them, else refused. Throws UsageError.
template <typename Request>
OptionsRead ReadOptions(const OptionTable<Request>& table, CommandArguments arguments, Request& request) {
  return ReadOptionsWith(table, arguments, request, [&](const ArgumentWalk& walk) {
    if (walk.IsOption() || !table.Operand) walk.Refuse();
    table.Operand(request, walk.Argument());
  });
}

// Reads the table's options and passes the other arguments on, in their order, for another
// command's table to read (pawnsmith render's figure options): an option of that table that
// takes a value keeps it, so that the value is never taken for one of this table's options.
template <typename Request, typename Other>
std::vector<std::string_view> ReadOptionsPassingOn(const OptionTable<Request>& table,
                                                   std::span<const Option<Other>> others,
                                                   CommandArguments arguments, Request& request) {
  std::vector<std::string_view> passed;
  ReadOptionsWith(table, arguments, request, [&](ArgumentWalk& walk) {
    const Option<Other>* other = FindOption(others, walk.Name());
    walk.PassOn(other && other->Kind == OptionKind::Value, passed);
  });
  return passed;
}

}  // namespace pawnsmith::app
