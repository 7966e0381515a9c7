// pawnsmith render of the default figure at 800 x 800 as a whole process, as a user starts it:
// loading the program, the render module and Mesa, drawing, writing the PNG and ending. Beside
// it, where LeoCAD and a display are there, LeoCAD drawing the same figure into a PNG of the
// same size (leocad -l LIB -i FILE.png -w 800 -h 800 FIGURE.ldr), the picture users compare.
// Runs against ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW); without it there is nothing to
// measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/SharedLDraw.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = PAWNSMITH_PROGRAM;
constexpr const char* kLeoCad = "/usr/bin/leocad";
constexpr const char* kSide = "800";

// Runs the command with its standard output into `output` (or nowhere) and its errors nowhere;
// its exit status, or -1 when it could not be started or did not exit.
int Run(const std::vector<std::string>& command, const std::string& output = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void TimeCommand(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state)
    if (Run(command) != 0) {
      state.SkipWithError(("failed: " + command[0]).c_str());
      break;
    }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path library = pawnsmith::bench::SharedLDrawFolder();
  if (library.empty()) return 0;
  const fs::path temp = fs::temp_directory_path();
  const std::string ours = (temp / "pawnsmith-render-process.png").string();
  benchmark::RegisterBenchmark("RenderProcess/default figure 800x800", TimeCommand,
                               std::vector<std::string>{kProgram, "render", "--ldraw", library.string(), "--output",
                                                        ours, "--size", std::string(kSide) + "x" + kSide})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();

  const std::string figure = (temp / "pawnsmith-render-process.ldr").string();
  const std::string theirs = (temp / "pawnsmith-render-process-leocad.png").string();
  const bool leoCad = access(kLeoCad, X_OK) == 0 && std::getenv("DISPLAY") &&
                      Run({kProgram, "figure"}, figure) == 0;
  if (leoCad)
    benchmark::RegisterBenchmark("LeoCAD/default figure 800x800", TimeCommand,
                                 std::vector<std::string>{kLeoCad, "-l", library.string(), "-i", theirs, "-w", kSide,
                                                          "-h", kSide, figure})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
  else
    std::printf("LeoCAD/default figure 800x800: not measured, it needs %s and a display ($DISPLAY)\n", kLeoCad);
  const int code = pawnsmith::bench::RunRegisteredBenchmarks(argc, argv);
  for (const std::string& file : {ours, figure, theirs}) fs::remove(file);
  return code;
}
