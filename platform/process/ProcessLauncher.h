#pragma once
// Starting an outside program from one command line, the way the viewer buttons do: the
// command line names the program in its first token, the program is left to run on its own,
// and the only answer is whether it could be started.
#include <memory>
#include <string>

namespace pawnsmith::platform {

class ProcessLauncher {
public:
  virtual ~ProcessLauncher() = default;
  // True when the process was created. Never waits for the program; never throws for a program
  // that cannot be started.
  virtual bool Launch(const std::string& commandLine) = 0;
};

// The launcher of the running platform: CreateProcessA on Windows, a detached fork and exec
// elsewhere.
std::unique_ptr<ProcessLauncher> MakeSystemProcessLauncher();

// The process-wide launcher that the dialog uses: the system launcher unless a
// ScopedProcessLauncher stands in.
ProcessLauncher& CurrentProcessLauncher();

// Starts commandLine with the current launcher.
bool LaunchProcess(const std::string& commandLine);

// Puts a launcher in place of the current one for its own lifetime (tests inject a
// RecordingProcessLauncher this way); the previous one comes back when it ends. The launcher
// stays owned by the caller and must outlive this object. Scopes nest.
class ScopedProcessLauncher {
public:
  explicit ScopedProcessLauncher(ProcessLauncher& launcher);
  ~ScopedProcessLauncher();
  ScopedProcessLauncher(const ScopedProcessLauncher&) = delete;
  ScopedProcessLauncher& operator=(const ScopedProcessLauncher&) = delete;

private:
  ProcessLauncher* previous_;
};

}  // namespace pawnsmith::platform
