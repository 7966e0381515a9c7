#pragma once
// Programs the desktop tests run beside themselves: the host program under test, and the X
// tools that act as the user (xdotool) and take screenshots (ImageMagick's import).
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pawnsmith::test {

// Whether a program is on PATH.
bool ProgramOnPath(const std::string& program);

// Runs a shell command line, waits for it and returns its standard output; throws
// std::runtime_error with the output when it exits non-zero.
std::string RunShell(const std::string& command);

// A program running in the background, its output going to files; killed when the object goes
// if it has not ended by then.
class BackgroundProcess {
public:
  BackgroundProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                    const std::filesystem::path& outputFolder);
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  // The exit code once it has ended within the time, or nothing.
  std::optional<int> WaitFor(std::chrono::milliseconds timeout);
  std::string Stdout() const;
  std::string Stderr() const;

private:
  pid_t pid_ = -1;
  std::optional<int> code_;
  std::filesystem::path out_, err_;
};

}  // namespace pawnsmith::test
