// pawnsmith edit: the editor's part around the plug-in. The file's text goes to the plug-in's
// dialog; what comes back replaces the file ("Create" appends the figure), and a text that
// comes back unchanged ("Cancel") leaves the file alone, byte for byte.
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "app/edit/PluginHost.h"
#include "base/Errors.h"
#include "config/Configuration.h"
#include "platform/display/Display.h"
#include "platform/files/ReplaceFile.h"
#include "platform/process/Environment.h"

namespace pawnsmith::app {

namespace {

constexpr std::string_view Usage = "Usage: pawnsmith edit [--plugin LIBRARY] [--ldraw DIR] FILE\n";

constexpr std::string_view Help =
    "\n"
    "Opens the Pawnsmith dialog on the LDraw file FILE, as the editor does when its user starts\n"
    "the plug-in. \"Create\" appends the figure's lines to FILE; \"Cancel\" leaves FILE as it\n"
    "was. A FILE that does not exist starts as an empty document and is created on \"Create\".\n"
    "\n"
    "Before the dialog opens, FILE must be one that can be saved: not read-only (by its mode,\n"
    "whoever runs this), in a folder that exists and is writable, with a name short enough.\n"
    "A FILE that is a symbolic link is saved through to the file it leads to; a link that\n"
    "leads nowhere is refused. The new text is written to a temporary file of its own beside\n"
    "FILE, flushed to the disk and renamed over FILE, which keeps its mode (and owner where\n"
    "allowed): FILE is always either the old or the new text, and no other file is touched.\n"
    "Should the save still fail, the new text goes to standard output instead.\n"
    "\n"
    "The dialog needs a display: DISPLAY (X) or WAYLAND_DISPLAY must name one that answers.\n"
    "Without one, run under Xvfb, e.g. xvfb-run pawnsmith edit FILE.\n"
    "\n"
    "The plug-in reads the editor's settings KVED.ini beside this program (section TfrOptions,\n"
    "key edLDrawDir_Text) and, without them, the LDraw library folder from LDRAWDIR (which\n"
    "--ldraw sets for it); its own settings are Plugins/MiniPart.ini beside this program.\n"
    "\n"
    "Options:\n"
    "  --plugin LIBRARY  load this plug-in library instead of Plugins/PluginPawnsmith beside\n"
    "                    this program (a bare file name is one in the current folder)\n"
    "  --ldraw DIR       the LDraw library folder, where KVED.ini names none (sets LDRAWDIR)\n"
    "  --help            print this text\n"
    "\n"
    "Exit status: 0 when FILE holds the text the plug-in handed back, 1 when FILE cannot be read\n"
    "or written, there is no display, or the plug-in cannot run (FILE is then unchanged), 2 when\n"
    "the command line is wrong.\n";

// The document's text; empty for a file that does not exist yet.
std::string ReadDocument(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (error) throw EInOutError("Cannot read " + path + ": " + error.message() + ".");
  if (status.type() == std::filesystem::file_type::directory) throw EInOutError(path + " is a folder, not a file.");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EInOutError("Cannot read " + path + ".");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw EInOutError("Cannot read " + path + ".");
  std::string text = bytes.str();
  // The plug-in takes NUL-terminated text: whatever followed a NUL would be lost on "Create".
  if (text.find('\0') != std::string::npos)
    throw EConvertError(path + " holds a NUL byte; it is not an LDraw text file.");
  return text;
}

// Refuses, before the library is loaded, a plug-in of this build that could not show its dialog.
void CheckDialogCanShow(const std::string& plugin, PluginUserInterface userInterface, const std::string& file) {
  if (!IsBuiltPlugin(plugin)) return;
  if (userInterface == PluginUserInterface::None)
    throw Error("The plug-in " + plugin + " has no user interface (it was built with -DPAWNSMITH_BUILD_QT=OFF), "
                "so it cannot show its dialog; build it with Qt 6 to edit files.");
  if (userInterface != PluginUserInterface::Desktop) return;
  if (const auto missing = platform::MissingDisplay())
    throw Error("The dialog needs a display, but " + *missing + "; set DISPLAY to a running X display, or run "
                "under Xvfb, e.g. xvfb-run pawnsmith edit " + file + ".");
}

// The plug-in finds the library in LDRAWDIR where the editor's settings name none.
void UseLDrawFolder(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    throw Error("The LDraw library folder " + folder + " (--ldraw) is not a folder that can be read.");
  platform::SetEnvironment(kLDrawFolderVariable, folder);
}

struct EditRequest {
  std::string Plugin;
  std::optional<std::string> LDraw;
  std::string File;
};

void SetFile(EditRequest& request, std::string_view file) {
  if (!request.File.empty()) throw UsageError("one FILE only");
  request.File = std::string(file);
}

constexpr Option<EditRequest> kOptions[] = {
    {"--help", OptionKind::Help, [](EditRequest&, std::string_view) {}},
    {"-h", OptionKind::Help, [](EditRequest&, std::string_view) {}},
    {"--plugin", OptionKind::Value, [](EditRequest& r, std::string_view v) { r.Plugin = std::string(v); }},
    {"--ldraw", OptionKind::Value, [](EditRequest& r, std::string_view v) { r.LDraw = std::string(v); }},
};

// The editor's stand-in reads its line as it always has: a value only after its option, a FILE
// that may be "-", and the unknown option named as given.
constexpr OptionSyntax kSyntax{.ValueAfterEquals = false,
                               .Unknown = UnknownOptionNaming::BareArgument,
                               .LoneDashIsOperand = true,
                               .ValueMissingIsUnknown = true};

constexpr OptionTable<EditRequest> kTable{kOptions, kSyntax, SetFile};

}  // namespace

int RunEditCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
  return RunEditCommandWith(arguments, out, err, BuiltPluginUserInterface());
}

int RunEditCommandWith(CommandArguments arguments, std::ostream& out, std::ostream& err,
                       PluginUserInterface builtPlugin) {
  EditRequest request;
  try {
    if (ReadOptions(kTable, arguments, request) == OptionsRead::UpToHelp) {
      out << Usage << Help;
      return ExitSuccess;
    }
    if (request.File.empty()) throw UsageError("no FILE given");
    if (request.LDraw && request.LDraw->empty()) throw UsageError("--ldraw takes a folder, not an empty name");
  } catch (const UsageError& error) {
    err << "pawnsmith edit: " << error.what() << "\n" << Usage;
    return ExitUsage;
  }
  const std::string& plugin = request.Plugin;
  const std::string& file = request.File;

  try {
    // Everything that would keep the result from being saved is found before the dialog opens,
    // so that the user's work in it is not lost at "Create".
    const std::string target = platform::SaveTarget(file);
    std::error_code error;
    const bool existed = std::filesystem::exists(target, error);
    const std::string original = ReadDocument(target);
    const std::string library = plugin.empty() ? PluginHost::DefaultPluginPath() : PluginLibraryPath(plugin);
    CheckDialogCanShow(library, builtPlugin, file);
    if (request.LDraw) UseLDrawFolder(*request.LDraw);
    const PluginHost host(library);
    const std::optional<std::string> result = host.ProcessText(original, file);
    if (!result) {
      err << "pawnsmith edit: the plug-in handed no text back; " << file << " is unchanged\n";
      return ExitFailure;
    }
    if (*result == original) {
      out << file << (existed ? " is unchanged\n" : " was not created\n");
      return ExitSuccess;
    }
    try {
      platform::ReplaceFileContents(file, *result);
    } catch (const EInOutError& e) {
      // Whatever changed since the checks, the user's work in the dialog is not thrown away.
      err << "pawnsmith edit: " << e.what() << " The new text follows on standard output.\n";
      out << *result;
      return ExitFailure;
    }
    out << "Wrote " << file << "\n";
    return ExitSuccess;
  } catch (const std::exception& e) {
    err << "pawnsmith edit: " << e.what() << "\n";
    return ExitFailure;
  }
}

int RunVersionCommand(std::ostream& out, std::ostream& err) {
  try {
    const PluginHost host(PluginHost::DefaultPluginPath());
    out << host.Info(1) << " " << host.Info(2) << "\n";
    return ExitSuccess;
  } catch (const std::exception& e) {
    err << "pawnsmith: " << e.what() << "\n";
    return ExitFailure;
  }
}

}  // namespace pawnsmith::app
