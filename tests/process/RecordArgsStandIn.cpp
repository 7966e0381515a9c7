/*
 * Passes data between a test and the programs it starts through environment variables and a
 * temporary folder alone. The recorder names the folder in one variable, which programs inherit
 * when they start; waiting then means polling that folder for .args files and reading each into a
 * list. Variables must therefore be set before the launch.
 */
#include "tests/process/RecordArgsStandIn.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace pawnsmith::test {
namespace {

constexpr const char* kFolderVariable = "PAWNSMITH_RECORD_ARGS_DIR";
constexpr const char* kHoldVariable = "PAWNSMITH_RECORD_ARGS_HOLD";

// Takes one argument per line and keeps empty ones: "a\n\nb\n" gives a, an empty string and b,
// while an empty file gives an empty list.
std::vector<std::string> ReadRecord(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<fs::path> RecordFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  // With the error code, a folder that cannot be opened yields an empty list instead of an
  // exception. The extension test keeps the release file out of the count.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".args") files.push_back(entry.path());
  return files;
}

}  // namespace

fs::path RecordArgsProgram() {
  // Made absolute at run time: under wine a build path such as /work/build/tests/record_args.exe
  // becomes Z:\work\build\tests\record_args.exe, which CreateProcess understands.
  return fs::absolute(fs::path(PAWNSMITH_RECORD_ARGS_PROGRAM)).make_preferred();
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

void SetEnvironment(const std::string& name, const char* value) {
#ifdef _WIN32
  // Both the C runtime's copy and the process block that CreateProcess hands on.
  _putenv_s(name.c_str(), value ? value : "");
  SetEnvironmentVariableA(name.c_str(), value);
#else
  if (value)
    setenv(name.c_str(), value, 1);
  else
    unsetenv(name.c_str());
#endif
}

ScopedEnvironment::ScopedEnvironment(std::string name, const char* value) : name_(std::move(name)) {
  // Copied before the change, since setting a variable may invalidate the pointer from getenv. An
  // unset variable leaves the optional empty, so the destructor removes it again.
  if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
  SetEnvironment(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironment(name_, previous_ ? previous_->c_str() : nullptr); }

ArgumentRecorder::ArgumentRecorder() {
  if (const char* previous = std::getenv(kFolderVariable)) {
    hadPreviousFolder_ = true;
    previousFolder_ = previous;
  }
  SetEnvironment(kFolderVariable, folder_.Path().string().c_str());
}

ArgumentRecorder::~ArgumentRecorder() {
  Release();
  SetEnvironment(kHoldVariable, nullptr);
  SetEnvironment(kFolderVariable, hadPreviousFolder_ ? previousFolder_.c_str() : nullptr);
}

void ArgumentRecorder::Hold() {
  SetEnvironment(kHoldVariable, (folder_.Path() / "release").string().c_str());
}

void ArgumentRecorder::Release() {
  std::ofstream(folder_.Path() / "release").put('\n');
}

std::vector<std::vector<std::string>> ArgumentRecorder::WaitForRecords(
    std::size_t count, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto files = RecordFiles(folder_.Path());
  // A count of 0 returns at once with whatever is there. After a timeout the result is shorter
  // than count, so callers check it.
  while (files.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    files = RecordFiles(folder_.Path());
  }
  std::vector<std::vector<std::string>> records;
  for (const auto& file : files) records.push_back(ReadRecord(file));
  return records;
}

}  // namespace pawnsmith::test
