// pawnsmith edit: the editor's part around the plug-in. The file's text goes to the plug-in's
// dialog; what comes back replaces the file ("Create" appends the figure), and a text that
// comes back unchanged ("Cancel") leaves the file alone, byte for byte.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "app/PluginHost.h"
#include "base/Errors.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith::app {

namespace {

constexpr std::string_view Usage = "Usage: pawnsmith edit [--plugin LIBRARY] FILE\n";

constexpr std::string_view Help =
    "\n"
    "Opens the Pawnsmith dialog on the LDraw file FILE, as the editor does when its user starts\n"
    "the plug-in. \"Create\" appends the figure's lines to FILE; \"Cancel\" leaves FILE as it\n"
    "was. A FILE that does not exist starts as an empty document and is created on \"Create\".\n"
    "The new text is written beside FILE and then renamed over it, so FILE is never left half\n"
    "written.\n"
    "\n"
    "The plug-in reads the editor's settings KVED.ini beside this program (section TfrOptions,\n"
    "key edLDrawDir_Text) and, without them, the LDraw library folder from LDRAWDIR; its own\n"
    "settings are Plugins/MiniPart.ini beside this program.\n"
    "\n"
    "Options:\n"
    "  --plugin LIBRARY  load this plug-in library instead of Plugins/PluginPawnsmith beside\n"
    "                    this program\n"
    "  --help            print this text\n"
    "\n"
    "Exit status: 0 when FILE holds the text the plug-in handed back, 1 when FILE cannot be read\n"
    "or written or the plug-in cannot run (FILE is then unchanged), 2 when the command line is\n"
    "wrong.\n";

std::string ReadDocument(const std::filesystem::path& path) {
  std::error_code error;
  // A missing file gives the same empty text as an empty one; RunEditCommand tells the two apart
  // with existed.
  if (!std::filesystem::exists(path, error)) return {};
  if (std::filesystem::is_directory(path, error)) throw EInOutError(path.string() + " is a folder, not a file");
  // Binary, because text mode on Windows would turn CR LF into LF, and the text could then no
  // longer be compared and written back byte for byte.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EInOutError("Cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw EInOutError("Cannot read " + path.string());
  std::string text = bytes.str();
  // The plug-in takes NUL-terminated text: whatever followed a NUL would be lost on "Create".
  if (text.find('\0') != std::string::npos)
    throw EConvertError(path.string() + " holds a NUL byte; it is not an LDraw text file");
  return text;
}

}  // namespace

int RunEditCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
  std::string plugin;
  std::string file;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view a = arguments[i];
    if (a == "--help" || a == "-h") {
      out << Usage << Help;
      return ExitSuccess;
    }
    // A --plugin given last has no value and falls through to the unknown options. An empty value
    // leaves plugin empty, which selects the default library below.
    if (a == "--plugin" && i + 1 < arguments.size()) {
      plugin = arguments[++i];
    } else if (!a.empty() && a.front() == '-' && a != "-") {
      err << "pawnsmith edit: unknown option " << a << "\n" << Usage;
      return ExitUsage;
    } else if (file.empty()) {
      // An empty file stands for "not given yet", so an empty argument is passed over while no
      // FILE is set and, given alone, ends in "no FILE given".
      file = a;
    } else {
      err << "pawnsmith edit: one FILE only\n" << Usage;
      return ExitUsage;
    }
  }
  if (file.empty()) {
    err << "pawnsmith edit: no FILE given\n" << Usage;
    return ExitUsage;
  }

  try {
    const std::filesystem::path path(file);
    // Recorded before anything is written, and used only to word the message for an unchanged
    // text. This form of exists throws when the path cannot be examined, which the handler below
    // reports.
    const bool existed = std::filesystem::exists(path);
    const std::string original = ReadDocument(path);
    // Made after the document is read, so a FILE that cannot be read is reported before the
    // plug-in is involved.
    const PluginHost host(plugin.empty() ? PluginHost::DefaultPluginPath() : plugin);
    const std::optional<std::string> result = host.ProcessText(original, file);
    // No result and an empty result differ: an empty text is compared and written like any other.
    if (!result) {
      err << "pawnsmith edit: the plug-in handed no text back; " << file << " is unchanged\n";
      return ExitFailure;
    }
    // Also covers a FILE that did not exist: original is then empty, and an empty text coming back
    // creates nothing.
    if (*result == original) {
      out << file << (existed ? " is unchanged\n" : " was not created\n");
      return ExitSuccess;
    }
    // The only step that touches FILE, placed after the others so that a failure in them leaves it
    // as it was.
    platform::ReplaceFileContents(file, *result);
    out << "Wrote " << file << "\n";
    return ExitSuccess;
  } catch (const std::exception& e) {
    err << "pawnsmith edit: " << e.what() << "\n";
    return ExitFailure;
  }
}

int RunVersionCommand(std::ostream& out, std::ostream& err) {
  try {
    // The plug-in itself is asked, so the command depends on the default library; a standard
    // exception from PluginHost ends in ExitFailure.
    const PluginHost host(PluginHost::DefaultPluginPath());
    out << host.Info(1) << " " << host.Info(2) << "\n";
    return ExitSuccess;
  } catch (const std::exception& e) {
    err << "pawnsmith: " << e.what() << "\n";
    return ExitFailure;
  }
}

}  // namespace pawnsmith::app
