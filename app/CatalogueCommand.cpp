// pawnsmith catalogue: what the dialog offers at start-up, for whoever writes a MiniPart.ini.
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/CatalogueReport.h"
#include "app/Commands.h"
#include "app/FigureConfiguration.h"
#include "config/Configuration.h"
#include "config/WornParts.h"
#include "figure/DATMinifig.h"
#include "base/Errors.h"
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith::app {

namespace {

constexpr std::string_view Usage = "Usage: pawnsmith catalogue [--ldraw DIR] [--config FILE] [--json]\n";

// The backslash after the last hex escape ends it; a digit or a letter from A to F in that place
// would be read as part of the escape. The exit statuses in the last paragraph are the ones
// RunCatalogueCommand returns, so the two change together.
constexpr std::string_view Help =
    "\n"
    "Reads the configuration as the Pawnsmith dialog does when it opens and prints what the\n"
    "dialog offers: each part box's entries in list order with its selection, the two families\n"
    "of headgear accessories, each colour box's entries and selection, the sixteen slot\n"
    "colours, the three folders and the preview's background colour.\n"
    "\n"
    "The configuration is Plugins/MiniPart.ini and the host's settings KVED.ini in this\n"
    "program's folder; the LDraw folder comes from KVED.ini (section TfrOptions, key\n"
    "edLDrawDir_Text), else the registry on Windows or $LDRAWDIR elsewhere.\n"
    "\n"
    "Options:\n"
    "  --ldraw DIR     the LDraw base folder (with parts.lst) instead of the configured one\n"
    "  --config FILE   this MiniPart.ini instead of Plugins/MiniPart.ini; it must exist\n"
    "  --json          one JSON object (UTF-8) instead of text for a person\n"
    "  --help          print this text\n"
    "\n"
    "Texts are converted from Windows-1252 to UTF-8: the separator between a part's description\n"
    "and its file name shows as \"\xE2\x80\xA2\".\n"
    "\n"
    "Exit status: 0 when printed; 1 when parts.lst or the configuration cannot be read, or a\n"
    "\"Color Defaults\" value is not a number; 2 when the command line is wrong.\n";

// Kept apart from Error so that RunCatalogueCommand can answer a wrong command line with the usage
// text and ExitUsage, and a failed report with ExitFailure.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct CatalogueOptions {
  bool Help = false;
  bool Json = false;
  // Unset leaves the configured folder in place; a text, even the empty one of "--ldraw=",
  // replaces it in BuildReport.
  std::optional<std::string> LDrawFolder;
  std::optional<std::string> ConfigPath;
};

CatalogueOptions ParseCatalogueArguments(CommandArguments arguments) {
  CatalogueOptions options;
  // A value may follow "=" or be the next argument: "--config=a.ini" and "--config a.ini" both put
  // a.ini in ConfigPath. The value lambda advances i itself, so a value is not read again as an
  // option. A repeated option overwrites the earlier one.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::optional<std::string_view> inlineValue;
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") &&
                                                       equals != std::string_view::npos) {
      inlineValue = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    const auto value = [&]() -> std::string {
      if (inlineValue) return std::string(*inlineValue);
      // By now argument holds the bare name, so the message leaves out any value. The next
      // argument is taken whatever it looks like: "--config --json" sets ConfigPath to "--json".
      if (i + 1 == arguments.size()) throw UsageError(std::string(argument) + " needs a value");
      return std::string(arguments[++i]);
    };
    const auto flag = [&]() {
      if (inlineValue) throw UsageError(std::string(argument) + " takes no value");
      return true;
    };
    if (argument == "--help" || argument == "-h") options.Help = flag();
    else if (argument == "--json") options.Json = flag();
    else if (argument == "--ldraw") options.LDrawFolder = value();
    else if (argument == "--config") options.ConfigPath = value();
    else if (argument.starts_with("-")) throw UsageError("unknown option \"" + std::string(argument) + "\"");
    else throw UsageError("unexpected argument \"" + std::string(argument) + "\"");
    // Reading stops at --help, so a mistake after it goes unreported, while one before it has
    // already thrown.
    if (options.Help) return options;
  }
  return options;
}

// The registry's complaints go to standard error; start-up goes on, as in the dialog.
class ErrorStreamReporter : public MessageReporter {
public:
  explicit ErrorStreamReporter(std::ostream& err) : err_(err) {}
  void ShowMessage(const std::string& message) override {
    err_ << "pawnsmith catalogue: " << message << "\n";
  }

private:
  std::ostream& err_;
};

CatalogueReport BuildReport(const CatalogueOptions& options, std::ostream& err) {
  ErrorStreamReporter reporter(err);
  ConfigurationSources sources = HostConfigurationSources(&reporter);
  if (options.ConfigPath) sources.MiniPartPath = *options.ConfigPath;
  Configuration configuration = ReadConfiguration(sources);
  // Replaces the MiniPartIni that ReadConfiguration filled, so the part lists, colours and
  // background below all come from the named file.
  if (options.ConfigPath) configuration.MiniPartIni = ReadNamedConfiguration(*options.ConfigPath);
  // Has to follow ReadConfiguration, which sets the base folder from the host's settings and would
  // undo the option, and to precede LoadPartLists, which is given that folder. A non-empty folder
  // gets a backslash at its end; an empty one stays empty.
  if (options.LDrawFolder)
    SetLDrawBaseFolder(options.LDrawFolder->empty() ? "" : *options.LDrawFolder + "\\");

  CatalogueReport report;
  report.LDrawFolder = LDrawBaseFolder();
  report.L3LabFolder = configuration.L3LabDir;
  report.LDViewFolder = configuration.LDViewDir;
  report.Parts = LoadPartLists(configuration.MiniPartIni, LDrawBaseFolder());
  // The boxes start where the dialog's do: on what the built-in figure wears.
  const TDATMinifig builtIn;
  SelectWornParts(report.Parts, LDrawBaseFolder(), [&](int slot) { return builtIn.Slot(slot).SubPart(); });
  report.Slots = FigureSlotColors(TDATMinifig());
  // The dialog's order: the boxes, then the slot colours (which may fail), then selections.
  report.Colors = BuildColorBoxes(configuration.MiniPartIni);
  // Works on the built-in figure's colours already in Slots, so they must be filled first.
  ApplyColorDefaultsFrom(configuration.MiniPartIni, configuration.MiniPartPath, report.Slots);
  SelectDefaultColors(configuration.MiniPartIni, report.Colors);
  report.BackgroundColor = ReadBackgroundColor(configuration.MiniPartIni);
  return report;
}

}  // namespace

int RunCatalogueCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
  CatalogueOptions options;
  try {
    options = ParseCatalogueArguments(arguments);
  } catch (const UsageError& error) {
    err << "pawnsmith catalogue: " << error.what() << "\n\n" << Usage
        << "Run \"pawnsmith catalogue --help\" for the options.\n";
    return ExitUsage;
  }
  if (options.Help) {
    out << Usage << Help;
    return ExitSuccess;
  }
  CatalogueReport report;
  try {
    // The report is complete before any of it goes to out, so a failure halfway prints no partial
    // catalogue. Only Error becomes a message here; another kind of exception leaves the function.
    report = BuildReport(options, err);
  } catch (const Error& error) {
    err << "pawnsmith catalogue: " << error.what() << "\n";
    return ExitFailure;
  }
  if (options.Json) WriteCatalogueJson(report, out);
  else WriteCatalogueText(report, out);
  // Pushes buffered text out so that a failed write, such as one to a full disk, shows in the
  // stream's state before the test below. Without it a truncated catalogue could still end in
  // ExitSuccess.
  out.flush();
  if (!out) {
    err << "pawnsmith catalogue: the catalogue could not be written to standard output\n";
    return ExitFailure;
  }
  return ExitSuccess;
}

}  // namespace pawnsmith::app
