/*
 * Loads the plug-in library and calls it from inside the program. The constructor resolves both
 * exports or throws, so the other methods call them without a check. The library answers through a
 * plain function that carries no object, so the text comes back through a thread-local pointer,
 * set for the length of the call.
 */
#include "app/PluginHost.h"

#include <array>

#include "base/Errors.h"
#include "platform/files/ProgramFolder.h"

namespace pawnsmith::app {

namespace {

// Where the callback of the activation that is running puts the text. One activation at a time,
// on this thread, is all the plug-in supports.
thread_local std::optional<std::string>* receiver = nullptr;

void PAWNSMITH_STDCALL ReceiveText(const char* text, const char*) {
  // Null text becomes an empty string, so the caller can still tell that the callback ran.
  if (receiver) *receiver = text ? text : "";
}

}  // namespace

PluginHost::PluginHost(const std::string& path) : library_(path) {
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
  // One less than the zero-filled buffer's size, which keeps the last byte as terminator.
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
