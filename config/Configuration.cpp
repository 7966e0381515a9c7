#include "config/Configuration.h"

#include <cstdlib>

#include "base/DecimalInteger.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith {

namespace {

std::string ReadRegistryFolder(const ConfigurationSources& sources, const char* valueName) {
  if (!sources.Registry) return {};
  // Each value opens the key afresh and is guarded on its own, so one failing value does not
  // keep the others from being read.
  try {
    const auto key = sources.Registry->OpenCurrentUserKey(kHostRegistryKey);
    if (!key) return {};
    return key->ReadString(valueName);
  } catch (const std::exception&) {
    if (sources.Messages) sources.Messages->ShowMessage(kRegistryErrorMessage);
    return {};
  }
}

std::string ReadFolder(const ConfigurationSources& sources, const IniFile& hostSettings,
                       const char* key, const char* variable) {
  std::string folder = hostSettings.ReadString(kHostSettingsSection, key, "");
  if (folder.empty()) folder = ReadRegistryFolder(sources, key);
  if (folder.empty() && variable && sources.Environment) folder = sources.Environment(variable);
  return folder;
}

}  // namespace

std::string HostFilePath(const std::string& hostFolder, const std::string& name) {
  // Mapped for writing too: the background colour is saved where the file was read.
  return files::MapPathForWriting(hostFolder + name);
}

ConfigurationSources HostConfigurationSources(MessageReporter* messages) {
  ConfigurationSources sources;
  sources.HostFolder = platform::ProgramFolder();
  sources.Registry = platform::SystemRegistry();
  if (!sources.Registry) {
    sources.Environment = SystemEnvironment;
  }
  sources.Messages = messages;
  sources.UserMiniPartPath = UserMiniPartPathFrom(SystemEnvironment);
  return sources;
}

std::string UserFilePathFrom(const std::function<std::string(const std::string& name)>& environment,
                            std::string_view name) {
#ifdef _WIN32
  const std::string appData = environment("APPDATA");
  return appData.empty() ? "" : appData + "\\Pawnsmith\\" + std::string(name);
#else
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = environment("HOME");
    if (home.empty()) return "";
    config = home + "/.config";
  }
  // Lower case, as the cache folder and the other programs under ~/.config name theirs.
  return config + "/pawnsmith/" + std::string(name);
#endif
}

std::string UserMiniPartPathFrom(const std::function<std::string(const std::string& name)>& environment) {
  return UserFilePathFrom(environment, "MiniPart.ini");
}

std::string SystemEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return std::string(value ? value : "");
}

Configuration ReadConfiguration(const ConfigurationSources& sources) {
  // Shared by every activation of the loaded library: a folder found earlier must not survive.
  SetLDrawBaseFolder("");
  Configuration configuration;
  configuration.HostMiniPartPath = sources.MiniPartPath
                                       ? files::MapPathForWriting(*sources.MiniPartPath)
                                       : HostFilePath(sources.HostFolder, "Plugins\\MiniPart.ini");
  configuration.UserMiniPartPath =
      sources.UserMiniPartPath.empty() ? "" : files::MapPathForWriting(sources.UserMiniPartPath);
  // The host's file wins; the user's is there for a host folder that could not take one.
  configuration.MiniPartPath = configuration.HostMiniPartPath;
  if (!files::FileExists(configuration.HostMiniPartPath) && !configuration.UserMiniPartPath.empty() &&
      files::FileExists(configuration.UserMiniPartPath))
    configuration.MiniPartPath = configuration.UserMiniPartPath;
  configuration.MiniPartFound = files::FileExists(configuration.MiniPartPath);
  configuration.MiniPartIni = IniFile::Load(configuration.MiniPartPath);
  const IniFile hostSettings = IniFile::Load(HostFilePath(sources.HostFolder, "KVED.ini"));

  std::string ldraw = ReadFolder(sources, hostSettings, kLDrawFolderKey, kLDrawFolderVariable);
  if (!ldraw.empty()) SetLDrawBaseFolder(ldraw + "\\");
  configuration.L3LabDir = ReadFolder(sources, hostSettings, kL3LabFolderKey, nullptr);
  configuration.LDViewDir = ReadFolder(sources, hostSettings, kLDViewFolderKey, nullptr);
  return configuration;
}

std::int32_t ReadBackgroundColor(const IniFile& miniPart) {
  const auto text = miniPart.Find(kBackgroundSection, kBackgroundKey);
  if (!text) return 0;
  return TryParseIntegerOrHex(*text).value_or(0);
}

void SaveBackgroundColor(Configuration& configuration, std::int32_t color) {
  configuration.MiniPartIni.WriteString(kBackgroundSection, kBackgroundKey, DecimalText(color));
  platform::ReplaceFileContents(configuration.MiniPartPath, configuration.MiniPartIni.Text());
}

}  // namespace pawnsmith
