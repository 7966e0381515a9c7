#pragma once
// The headless launcher: starts nothing, keeps every command line it was asked to start and
// answers with a chosen result, so that tests can check what a caller would have run.
#include <string>
#include <vector>

#include "platform/process/ProcessLauncher.h"

namespace pawnsmith::platform {

class RecordingProcessLauncher : public ProcessLauncher {
public:
  explicit RecordingProcessLauncher(bool result = true) : result_(result) {}

  bool Launch(const std::string& commandLine) override {
    commandLines_.push_back(commandLine);
    return result_;
  }

  const std::vector<std::string>& CommandLines() const { return commandLines_; }
  void SetResult(bool result) { result_ = result; }

private:
  bool result_;
  std::vector<std::string> commandLines_;
};

}  // namespace pawnsmith::platform
