// The walk over a command line's arguments and the messages of a wrong one, for every command.
#include "app/CommandOptions.h"

#include <ostream>

namespace pawnsmith::app {

int ReportUsageError(std::ostream& err, std::string_view command, std::string_view usage, const UsageError& error) {
  err << "pawnsmith " << command << ": " << error.what() << "\n\n"
      << usage << "Run \"pawnsmith " << command << " --help\" for the options.\n";
  return ExitUsage;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string FileName(std::string_view option, std::string_view value) {
  if (value.empty()) throw UsageError(std::string(option) + " needs a file name, not an empty text");
  return std::string(value);
}

ArgumentWalk::ArgumentWalk(CommandArguments arguments, const OptionSyntax& syntax)
    : arguments_(arguments), syntax_(syntax) {
  // An empty command line has no argument to read; Argument() would index past the end.
  if (!AtEnd()) Read();
}

void ArgumentWalk::Next() {
  ++index_;
  if (!AtEnd()) Read();
}

void ArgumentWalk::Read() {
  const std::string_view argument = Argument();
  name_ = argument;
  // Cleared first, or an argument without "=" would keep the value of the one before it.
  valueAfterEquals_.reset();
  if (!syntax_.ValueAfterEquals || !argument.starts_with("--")) return;
  // Splits at the first "=" only: "--color=torso=4" gives the name "--color" and the value
  // "torso=4".
  if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
    name_ = argument.substr(0, equals);
    valueAfterEquals_ = argument.substr(equals + 1);
  }
}

bool ArgumentWalk::IsOption() const {
  const std::string_view argument = Argument();
  return argument.starts_with('-') && !(syntax_.LoneDashIsOperand && argument == "-");
}

std::string_view ArgumentWalk::ValueFor(OptionKind kind) {
  if (kind != OptionKind::Value) {
    if (valueAfterEquals_) throw UsageError(std::string(name_) + " takes no value");
    return {};
  }
  // An empty text after "=" counts as a value, so "--name=" does not take the next argument.
  if (valueAfterEquals_) return *valueAfterEquals_;
  if (index_ + 1 == arguments_.size()) {
    if (syntax_.ValueMissingIsUnknown) Refuse();
    throw UsageError(std::string(name_) + " needs a value");
  }
  // Steps onto the value without calling Read, so Name() still gives the option; the loop's Next()
  // then moves past the value.
  return arguments_[++index_];
}

void ArgumentWalk::Refuse() const {
  if (!IsOption()) throw UsageError("unexpected argument " + Quoted(Argument()));
  switch (syntax_.Unknown) {
    case UnknownOptionNaming::QuotedArgument: throw UsageError("unknown option " + Quoted(Argument()));
    case UnknownOptionNaming::QuotedName: throw UsageError("unknown option " + Quoted(name_));
    // Leaves the switch for the throw below it, so that this [[noreturn]] function throws on each
    // path.
    case UnknownOptionNaming::BareArgument: break;
  }
  throw UsageError("unknown option " + std::string(Argument()));
}

void ArgumentWalk::PassOn(bool valueFollows, std::vector<std::string_view>& passed) {
  passed.push_back(Argument());
  // A value missing at the end of the line is no error here: the option goes on alone, and the
  // reader of passed has to deal with it.
  if (valueFollows && !valueAfterEquals_ && index_ + 1 < arguments_.size()) passed.push_back(arguments_[++index_]);
}

}  // namespace pawnsmith::app
