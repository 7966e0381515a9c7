#pragma once
// The dialog's configuration read from a host folder alone: its Plugins\MiniPart.ini and
// KVED.ini, with no registry, no environment and no user folder, for tests and benchmarks that
// make such a folder of their own.
#include <string>

#include "config/Configuration.h"
#include "dialog/MinifigWindow.h"

namespace pawnsmith::test {

// `hostFolder` ends with its separator, as the host gives its folder.
inline ConfigurationSourcesFactory HostFolderSources(std::string hostFolder) {
  return [hostFolder = std::move(hostFolder)](MessageReporter* messages) {
    ConfigurationSources sources;
    sources.HostFolder = hostFolder;
    sources.Environment = [](const std::string&) { return std::string(); };
    sources.Messages = messages;
    return sources;
  };
}

}  // namespace pawnsmith::test
