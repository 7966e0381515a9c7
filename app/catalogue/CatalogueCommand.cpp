// pawnsmith catalogue: what the dialog offers at start-up, for whoever writes a MiniPart.ini.
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "app/catalogue/CatalogueReport.h"
#include "app/catalogue/LibraryCheck.h"
#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "app/FigureConfiguration.h"
#include "catalogue/generate/Generator.h"
#include "config/Configuration.h"
#include "catalogue/read/WornParts.h"
#include "figure/DATMinifig.h"
#include "base/Errors.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith::app {

namespace {

constexpr std::string_view Usage =
    "Usage: pawnsmith catalogue [--ldraw DIR] [--config FILE] [--json]\n"
    "       pawnsmith catalogue --generate [--ldraw DIR] [--output FILE]\n"
    "       pawnsmith catalogue --check [--ldraw DIR] [--jobs N]\n";

// The separator is spelt as UTF-8 bytes in \x escapes. Such an escape swallows all hex digits that
// follow it, so text that goes on there with 0-9 or a-f needs a new string literal.
constexpr std::string_view Help =
    "\n"
    "Reads the configuration as the Pawnsmith dialog does when it opens and prints what the\n"
    "dialog offers: each part box's entries in list order with its selection, the two families\n"
    "of headgear accessories, each colour box's entries and selection, the seventeen slot\n"
    "colours, the three folders and the preview's background colour.\n"
    "\n"
    "The configuration is Plugins/MiniPart.ini and the host's settings KVED.ini in this\n"
    "program's folder; the LDraw folder comes from KVED.ini (section TfrOptions, key\n"
    "edLDrawDir_Text), else the registry on Windows or $LDRAWDIR elsewhere.\n"
    "\n"
    "With --generate it writes instead a complete MiniPart.ini for the LDraw library (the\n"
    "configured one, or DIR): every minifigure part of parts.lst in its box, hand items held\n"
    "on their bar, neckwear on the neck, the colours of LDConfig.ldr. The same library always\n"
    "gives the same bytes.\n"
    "\n"
    "With --check it loads every part file of the library's parts folder, parts/s included, as\n"
    "the dialog's preview loads it, and lists the files that fail to load, reference themselves,\n"
    "reference files the library lacks, or take longer than 10 s, then the slowest and the\n"
    "largest files (in polygons). Several processes share the files where the system allows.\n"
    "\n"
    "Options:\n"
    "  --ldraw DIR     the LDraw base folder (with parts.lst) instead of the configured one\n"
    "  --config FILE   this MiniPart.ini instead of Plugins/MiniPart.ini; it must exist\n"
    "  --json          one JSON object (UTF-8) instead of text for a person\n"
    "  --generate      write a MiniPart.ini for the library instead\n"
    "  --output FILE   with --generate: replace FILE whole instead of writing to standard output\n"
    "  --check         check every part file of the library instead\n"
    "  --jobs N        with --check: N processes at once (default: one per processor; on\n"
    "                  Windows one file after another)\n"
    "  --help          print this text\n"
    "\n"
    "Texts are converted from Windows-1252 to UTF-8: the separator between a part's description\n"
    "and its file name shows as \"\xE2\x80\xA2\".\n"
    "\n"
    "Exit status: 0 when printed; 1 when no LDraw library is found (--ldraw \"\" asks for none),\n"
    "parts.lst or the configuration cannot be read, or a \"Color Defaults\" value is not a\n"
    "number, or (--generate) when the library lacks parts.lst or LDConfig.ldr or FILE cannot be\n"
    "written, which then stays as it was, or (--check) when any file has a fault or the library\n"
    "has no parts folder; 2 when the command line is wrong.\n";

// One command with three modes: the report by default, --generate and --check. An optional left
// empty means that the option was absent, and its default is decided where the value is used.
struct CatalogueOptions {
  bool Help = false;
  bool Json = false;
  bool Generate = false;
  bool Check = false;
  std::optional<int> Jobs;
  std::optional<double> TimeLimit;  // not in the help: the tests' way to a tiny limit
  std::optional<std::string> OutputPath;
  // Absent and empty differ: absent means the configured library, while an empty name asks the
  // report for none at all.
  std::optional<std::string> LDrawFolder;
  std::optional<std::string> ConfigPath;
};

// A finite number above 0: from_chars reads "inf" and "nan" too.
template <typename Number>
Number PositiveNumber(std::string_view option, std::string_view text) {
  // from_chars stops at the first character that does not fit, hence the comparison with the
  // text's end: "4x" is refused, not read as 4. A value too large for the type, such as
  // 99999999999 for an int, comes back as an error code. !(number > 0) refuses 0, negatives and
  // also NaN, for which every ordered comparison is false; isfinite refuses infinity.
  Number number{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !(number > 0) ||
      !std::isfinite(static_cast<double>(number)))
    throw UsageError(std::string(option) + " needs a positive number, not " + Quoted(text));
  return number;
}

// A function of its own because two table entries, --help and -h, share it.
void SetHelp(CatalogueOptions& options, std::string_view) { options.Help = true; }

// An entry stores its value and judges at most that value. Combinations are judged in
// ParseCatalogueArguments after all options are read, so their order on the command line does not
// matter.
constexpr Option<CatalogueOptions> kOptions[] = {
    {"--help", OptionKind::Help, SetHelp},
    {"-h", OptionKind::Help, SetHelp},
    {"--json", OptionKind::Flag, [](CatalogueOptions& o, std::string_view) { o.Json = true; }},
    {"--generate", OptionKind::Flag, [](CatalogueOptions& o, std::string_view) { o.Generate = true; }},
    {"--check", OptionKind::Flag, [](CatalogueOptions& o, std::string_view) { o.Check = true; }},
    {"--jobs", OptionKind::Value,
     [](CatalogueOptions& o, std::string_view v) { o.Jobs = PositiveNumber<int>("--jobs", v); }},
    {"--time-limit", OptionKind::Value,
     [](CatalogueOptions& o, std::string_view v) { o.TimeLimit = PositiveNumber<double>("--time-limit", v); }},
    {"--output", OptionKind::Value, [](CatalogueOptions& o, std::string_view v) { o.OutputPath = FileName("--output", v); }},
    {"--ldraw", OptionKind::Value, [](CatalogueOptions& o, std::string_view v) { o.LDrawFolder = std::string(v); }},
    {"--config", OptionKind::Value, [](CatalogueOptions& o, std::string_view v) { o.ConfigPath = FileName("--config", v); }},
};

constexpr OptionTable<CatalogueOptions> kTable{kOptions, {.Unknown = UnknownOptionNaming::QuotedName}};

CatalogueOptions ParseCatalogueArguments(CommandArguments arguments) {
  CatalogueOptions options;
  // Returns before the combination checks, so --help is answered even after options that do not go
  // together.
  if (ReadOptions(kTable, arguments, options) == OptionsRead::UpToHelp) return options;
  if (options.Generate && (options.Json || options.ConfigPath))
    throw UsageError("--generate takes neither --json nor --config");
  if (options.OutputPath && !options.Generate) throw UsageError("--output needs --generate");
  if (options.Check && (options.Generate || options.Json || options.ConfigPath))
    throw UsageError("--check takes none of --generate, --json and --config");
  // When both options are given without --check, the message names --jobs.
  if ((options.Jobs || options.TimeLimit) && !options.Check)
    throw UsageError(std::string(options.Jobs ? "--jobs" : "--time-limit") + " needs --check");
  return options;
}

// Builds the whole report without writing any of it, so that the caller can print all or nothing.
// The steps depend on each other: the configuration sets the library folder, the folder gives the
// part lists, and the selections need the finished lists.
CatalogueReport BuildReport(const CatalogueOptions& options, std::ostream& err) {
  ErrorStreamReporter reporter("catalogue", err);
  ConfigurationSources sources = HostConfigurationSources(&reporter);
  if (options.ConfigPath) sources.MiniPartPath = *options.ConfigPath;
  Configuration configuration = ReadConfiguration(sources);
  // ReadConfiguration is still needed with --config, since the L3Lab and LDView folders come from
  // it; the catalogue itself is then taken from the named file.
  if (options.ConfigPath) configuration.MiniPartIni = ReadNamedConfiguration(*options.ConfigPath);
  // Must follow ReadConfiguration, which sets the base folder from the host's settings and would
  // undo this. The separator is left off an empty name, because an empty base folder is what marks
  // "no library": "/opt/ldraw" becomes "/opt/ldraw\", "" stays "".
  if (options.LDrawFolder)
    SetLDrawBaseFolder(options.LDrawFolder->empty() ? "" : *options.LDrawFolder + "\\");
  // Empty lists would look like a catalogue with nothing in it; only --ldraw "" asks for that.
  if (!options.LDrawFolder && LDrawBaseFolder().empty())
    throw Error("No LDraw library was found: give --ldraw DIR, set LDRAWDIR, or set the key "
                "edLDrawDir_Text of KVED.ini beside this program.");

  CatalogueReport report;
  report.LDrawFolder = LDrawBaseFolder();
  report.L3LabFolder = configuration.L3LabDir;
  report.LDViewFolder = configuration.LDViewDir;
  report.Parts = LoadPartLists(configuration.MiniPartIni, LDrawBaseFolder());
  // The boxes start where the dialog's do: on what the built-in figure wears.
  const TDATMinifig builtIn;
  // Needs the lists loaded just above. The callback tells, for a slot, which part the built-in
  // figure wears there.
  SelectWornParts(report.Parts, LDrawBaseFolder(), [&](int slot) { return builtIn.Slot(slot).SubPart(); });
  // Starts from the built-in figure's colours; the configuration's colour defaults are applied
  // over them below.
  report.Slots = FigureSlotColors(TDATMinifig());
  // The dialog's order: the boxes, then the slot colours (which may fail), then selections.
  report.Colors = BuildColorBoxes(configuration.MiniPartIni);
  ApplyColorDefaultsFrom(configuration.MiniPartIni, configuration.MiniPartPath, report.Slots);
  SelectDefaultColors(configuration.MiniPartIni, report.Colors);
  report.BackgroundColor = ReadBackgroundColor(configuration.MiniPartIni);
  return report;
}

// The library as the dialog finds it, or the one named.
std::string ChosenLibraryFolder(const CatalogueOptions& options, std::ostream& err) {
  // A named folder is returned as typed, without reading the host's configuration or setting the
  // base folder.
  if (options.LDrawFolder) return *options.LDrawFolder;
  ErrorStreamReporter reporter("catalogue", err);
  // The result is dropped on purpose: the call is made for its side effect of setting
  // LDrawBaseFolder(), read just below.
  ReadConfiguration(HostConfigurationSources(&reporter));
  if (LDrawBaseFolder().empty())
    throw EInOutError("no LDraw folder is configured; name one with --ldraw DIR");
  return LDrawBaseFolder();
}

// The text is complete before any of it is written, so a fault in the library leaves FILE as it
// was and standard output empty.
int RunGenerate(const CatalogueOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const std::string text = catalogue::GenerateMiniPart(ChosenLibraryFolder(options, err));
    if (options.OutputPath) {
      platform::ReplaceFileContents(*options.OutputPath, text);
      // Leaves before the stream test below, which concerns standard output alone.
      return ExitSuccess;
    }
    out << text;
    // Flushed before the state is tested: a full disk or a closed pipe may show only when the
    // buffer is written out.
    out.flush();
  } catch (const Error& error) {
    err << "pawnsmith catalogue: " << error.what() << "\n";
    return ExitFailure;
  }
  if (!out) {
    err << "pawnsmith catalogue: the catalogue could not be written to standard output\n";
    return ExitFailure;
  }
  return ExitSuccess;
}

// Errors in finding the library are told here; after that the status of RunLibraryCheck is the
// command's own exit status.
int RunCheck(const CatalogueOptions& options, std::ostream& out, std::ostream& err) {
  LibraryCheckOptions check;
  try {
    check.Folder = ChosenLibraryFolder(options, err);
  } catch (const Error& error) {
    err << "pawnsmith catalogue: " << error.what() << "\n";
    return ExitFailure;
  }
  while (!check.Folder.empty() && (check.Folder.back() == '\\' || check.Folder.back() == '/')) check.Folder.pop_back();
  // Without these options the defaults in LibraryCheckOptions stand.
  if (options.Jobs) check.Processes = *options.Jobs;
  if (options.TimeLimit) check.TimeLimitSeconds = *options.TimeLimit;
  const int status = RunLibraryCheck(check, out, err);
  out.flush();
  return status;
}

}  // namespace

// Help comes first, then --generate and --check, each with its own error handling; what remains is
// the report. The parser has already refused --generate together with --check, so the order of
// those two tests decides nothing.
int RunCatalogueCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
  CatalogueOptions options;
  try {
    options = ParseCatalogueArguments(arguments);
  } catch (const UsageError& error) {
    // Prints the message with the usage text and supplies the exit status.
    return ReportUsageError(err, "catalogue", Usage, error);
  }
  if (options.Help) {
    out << Usage << Help;
    return ExitSuccess;
  }
  if (options.Generate) return RunGenerate(options, out, err);
  if (options.Check) return RunCheck(options, out, err);
  // Declared outside the try so that writing happens after it: an Error while building leaves
  // standard output empty, and a reader of --json never gets half an object from such a failure.
  CatalogueReport report;
  try {
    report = BuildReport(options, err);
  } catch (const Error& error) {
    err << "pawnsmith catalogue: " << error.what() << "\n";
    return ExitFailure;
  }
  if (options.Json) WriteCatalogueJson(report, out);
  else WriteCatalogueText(report, out);
  out.flush();
  // Neither writer reports a failed write, so the stream's state after the flush is the one sign
  // of it.
  if (!out) {
    err << "pawnsmith catalogue: the catalogue could not be written to standard output\n";
    return ExitFailure;
  }
  return ExitSuccess;
}

}  // namespace pawnsmith::app
