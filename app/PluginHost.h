#pragma once
// The program playing the editor's part: it loads the plug-in library the way the editor does and
// calls its two exports.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/library/SharedLibrary.h"
#include "plugin/PluginExports.h"

namespace pawnsmith::app {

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
