#pragma once
// The program playing the editor's part: it loads the plug-in library the way the editor does and
// calls its two exports.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/library/SharedLibrary.h"
#include "plugin/PluginExports.h"

namespace pawnsmith::app {

// How the plug-in built with this program shows its dialog. Its two exports cannot tell the
// host, so the host knows it from the build.
enum class PluginUserInterface {
  None,     // built without a user interface: it cannot show its dialog at all
  Desktop,  // Qt on Linux: needs an X or Wayland display
  Windows,  // Win32: the desktop is always there
};

PluginUserInterface BuiltPluginUserInterface();

// Whether the library at path is the plug-in built with this program (by its file name), to
// which BuiltPluginUserInterface applies. Any other library is taken as it comes.
bool IsBuiltPlugin(const std::string& path);

// The library the user named: a bare file name is one in the current folder, never a name for
// the system's loader to search for.
std::string PluginLibraryPath(const std::string& given);

class PluginHost {
public:
  // Loads the library; throws an Error when it cannot be loaded or lacks an export.
  explicit PluginHost(const std::string& path);

  // Plugins/PluginPawnsmith.so (.dll) in the folder of the running program.
  static std::string DefaultPluginPath();

  // The descriptor string of a type code (1 name, 2 version, ...).
  std::string Info(std::uint8_t typeCode) const;

  // One activation: the text the plug-in handed back, or nothing when it ended without calling
  // back (it could not show its dialog).
  std::optional<std::string> ProcessText(const std::string& text, const std::string& secondText) const;

private:
  platform::SharedLibrary library_;
  PluginInfoProc info_ = nullptr;
  ProcessTextProc processText_ = nullptr;
};

}  // namespace pawnsmith::app
