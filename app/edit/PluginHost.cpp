#include "app/edit/PluginHost.h"

#include <array>
#include <filesystem>

#include "base/Errors.h"
#include "platform/files/ProgramFolder.h"

namespace pawnsmith::app {

namespace {

// Where the callback of the activation that is running puts the text. One activation at a time,
// on this thread, is all the plug-in supports.
#ifdef _WIN32
constexpr const char* PathSeparators = "\\/:";
#else
constexpr const char* PathSeparators = "/";
#endif

thread_local std::optional<std::string>* receiver = nullptr;

void PAWNSMITH_STDCALL ReceiveText(const char* text, const char*) {
  if (receiver) *receiver = text ? text : "";
}

}  // namespace

PluginUserInterface BuiltPluginUserInterface() {
#if defined(PAWNSMITH_PLUGIN_WITH_QT)
  return PluginUserInterface::Desktop;
#elif defined(_WIN32)
  return PluginUserInterface::Windows;
#else
  return PluginUserInterface::None;
#endif
}

bool IsBuiltPlugin(const std::string& path) {
  const std::string name = platform::SharedLibrary::FileName("PluginPawnsmith");
  const std::size_t separator = path.find_last_of(PathSeparators);
  return (separator == std::string::npos ? path : path.substr(separator + 1)) == name;
}

std::string PluginLibraryPath(const std::string& given) {
  if (given.empty() || given.find_first_of(PathSeparators) != std::string::npos) return given;
  // Windows searches its own folders for a relative path too; only a full one is taken as is.
  std::error_code error;
  const std::string folder = std::filesystem::current_path(error).string();
  return (error ? std::string(".") : folder) + PathSeparators[0] + given;
}

namespace {

// Fails with the file's name before the loader could go looking elsewhere for it.
const std::string& ExistingLibrary(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) return path;
  if (error && error != std::errc::no_such_file_or_directory)
    throw Error("The plug-in library " + path + " cannot be examined (" + error.message() + ").");
  throw Error("The plug-in library " + path + " does not exist.");
}

}  // namespace

PluginHost::PluginHost(const std::string& path) : library_(ExistingLibrary(path)) {
  info_ = reinterpret_cast<PluginInfoProc>(library_.Symbol("Plugin_Info"));
  processText_ = reinterpret_cast<ProcessTextProc>(library_.Symbol("ProcessText"));
  if (!info_ || !processText_) throw Error("The library " + path + " is no Pawnsmith plug-in: it lacks its exports");
}

std::string PluginHost::DefaultPluginPath() {
  const std::string folder = platform::ProgramFolder();
  const char separator = folder.empty() ? '/' : folder.back();
  return folder + "Plugins" + separator + platform::SharedLibrary::FileName("PluginPawnsmith");
}

std::string PluginHost::Info(std::uint8_t typeCode) const {
  std::array<char, 256> buffer{};
  info_(typeCode, buffer.data(), 255);
  return buffer.data();
}

std::optional<std::string> PluginHost::ProcessText(const std::string& text, const std::string& secondText) const {
  std::optional<std::string> result;
  std::optional<std::string>* previous = receiver;
  receiver = &result;
  processText_(text.c_str(), secondText.c_str(), 0, 0, 0, 0, ReceiveText);
  receiver = previous;
  return result;
}

}  // namespace pawnsmith::app
