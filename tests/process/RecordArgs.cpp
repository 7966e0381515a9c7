// A stand-in for an outside viewer: writes the arguments it received, one per line, to a file,
// then exits. Where the file goes:
//   PAWNSMITH_RECORD_ARGS_FILE  this file (replaced);
//   PAWNSMITH_RECORD_ARGS_DIR   a new file of its own in this folder ("*.args"), so that several
//                               runs leave several records;
//   neither                     the program's own path with ".args" appended.
// With PAWNSMITH_RECORD_ARGS_HOLD set, it first waits (up to a minute) until that file exists,
// which lets a test see that whoever started it did not wait for it.
// The record appears whole: it is written under another name and renamed.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string UniqueName() {
  std::random_device device;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::to_string(device()) + "-" + std::to_string(device()) + "-" + std::to_string(now);
}

fs::path RecordFile(const char* programPath) {
  if (auto file = Environment("PAWNSMITH_RECORD_ARGS_FILE"); !file.empty()) return file;
  if (auto folder = Environment("PAWNSMITH_RECORD_ARGS_DIR"); !folder.empty())
    return fs::path(folder) / ("record-" + UniqueName() + ".args");
  return fs::path(std::string(programPath) + ".args");
}

void WaitForRelease() {
  const std::string hold = Environment("PAWNSMITH_RECORD_ARGS_HOLD");
  if (hold.empty()) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::error_code ec;
  while (!fs::exists(hold, ec) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

int main(int argc, char** argv) {
  WaitForRelease();
  const fs::path target = RecordFile(argc > 0 ? argv[0] : "record_args");
  const fs::path partial = target.string() + ".partial-" + UniqueName();
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    if (!out) return 1;
  }
  std::error_code ec;
  fs::rename(partial, target, ec);
  return ec ? 1 : 0;
}
