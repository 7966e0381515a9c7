#pragma once
// The settings of one activation: the plug-in's MiniPart.ini, and the three folders the host
// editor supplies through its settings file with the registry (or, where there is none, the
// environment) as fall-back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/IniFile.h"
#include "config/MessageReporter.h"
#include "platform/registry/Registry.h"

namespace pawnsmith {

inline constexpr const char* kHostSettingsSection = "TfrOptions";
inline constexpr const char* kLDrawFolderKey = "edLDrawDir_Text";
inline constexpr const char* kL3LabFolderKey = "edL3LabDir_Text";
inline constexpr const char* kLDViewFolderKey = "edLDViewDir_Text";
inline constexpr const char* kHostRegistryKey = "\\Software\\Tolvane\\Kelvra\\TfrOptions";
// The LDraw tools' own variable for the library folder, where there is no registry.
inline constexpr const char* kLDrawFolderVariable = "LDRAWDIR";
inline constexpr const char* kRegistryErrorMessage = "Error reading the registry";
inline constexpr const char* kBackgroundSection = "Preview Background Color";
inline constexpr const char* kBackgroundKey = "Color";

// Where ReadConfiguration looks; tests replace any of these.
struct ConfigurationSources {
  // The host program's folder with its trailing separator.
  std::string HostFolder;
  // Replaces the host folder's Plugins\MiniPart.ini when set.
  std::optional<std::string> MiniPartPath;
  // The user's own MiniPart.ini (%APPDATA%\Pawnsmith\MiniPart.ini), read when the host folder
  // has none and written when the host folder cannot be; empty where there is no such place.
  std::string UserMiniPartPath;
  // Fall-back for all three folders; nullptr where the system has no registry.
  std::unique_ptr<platform::Registry> Registry;
  // Fall-back for the LDraw folder after the registry; empty where it does not apply.
  std::function<std::string(const std::string& name)> Environment;
  // Receives "Error reading the registry"; may be nullptr.
  MessageReporter* Messages = nullptr;
};

// The running program's folder, the system's registry, and the environment where there is no
// registry; the user's MiniPart.ini under %APPDATA% (on Linux under $XDG_CONFIG_HOME or
// ~/.config, in a folder "pawnsmith").
ConfigurationSources HostConfigurationSources(MessageReporter* messages);

// The user's MiniPart.ini for the environment's value of APPDATA (Windows) or of XDG_CONFIG_HOME
// and HOME (elsewhere); empty when the variable it needs is not set.
std::string UserMiniPartPathFrom(const std::function<std::string(const std::string& name)>& environment);
// Any file of the user's own settings folder (%APPDATA%\Pawnsmith, $XDG_CONFIG_HOME/pawnsmith or
// ~/.config/pawnsmith), for the same variables; empty when the variable it needs is not set.
std::string UserFilePathFrom(const std::function<std::string(const std::string& name)>& environment,
                            std::string_view name);
// The process's environment variable, empty when it is not set.
std::string SystemEnvironment(const std::string& name);

struct Configuration {
  IniFile MiniPartIni;
  std::string MiniPartPath;  // where the background colour is saved
  // False when neither the host's nor the user's MiniPart.ini exists: the lists stay empty.
  bool MiniPartFound = false;
  std::string HostMiniPartPath;  // where the host's MiniPart.ini is looked for
  std::string UserMiniPartPath;  // as in ConfigurationSources
  std::string L3LabDir;      // as configured, no separator added
  std::string LDViewDir;
};

// Clears LDrawBaseFolder, then reads MiniPart.ini (the host's, else the user's when only that one
// exists; missing, an empty file), the host's KVED.ini and the fall-backs, and
// sets LDrawBaseFolder (with "\" appended when found). A file that exists but cannot be read
// throws EInOutError.
Configuration ReadConfiguration(const ConfigurationSources& sources);

// The host folder joined with a name written with "\" separators, as the path to read and to
// save it at.
std::string HostFilePath(const std::string& hostFolder, const std::string& name);

// "Preview Background Color"/"Color": decimal or "0x" hexadecimal; 0 when missing or not an
// integer.
std::int32_t ReadBackgroundColor(const IniFile& miniPart);

// Stores the colour in the in-memory file and saves the file whole: every other line stays as
// it was, and a failing save leaves the old file intact and throws EInOutError.
void SaveBackgroundColor(Configuration& configuration, std::int32_t color);

}  // namespace pawnsmith
