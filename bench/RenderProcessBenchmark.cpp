// pawnsmith render of the default figure at 800 x 800 on the shipped background as a whole
// process, as a user starts it: loading the program, the render module and Mesa, drawing,
// writing the PNG (its size as the counter "bytes") and ending; and pawnsmith render --batch
// with twenty such pictures, and twenty random figures, in one process (the counter
// "ms_per_picture"). Beside them, where LeoCAD and a display are there, LeoCAD drawing the same
// figure into a PNG of the same size (leocad -l LIB -i FILE.png -w 800 -h 800 FIGURE.ldr), the
// picture users compare, with the size of its file.
// Runs against ../shared/ldraw (or $PAWNSMITH_SHARED_LDRAW); without it there is nothing to
// measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
// The preview background plugin/MiniPart.ini ships, as RRGGBB.
constexpr const char* kShippedBackground = "E8EFF6";
constexpr int kBatchPictures = 20;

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

// Times the command; `pictures` is how many it draws, and `output` one of them, whose size is
// reported.
void TimeCommand(benchmark::State& state, const std::vector<std::string>& command, int pictures,
                 const std::string& output) {
  std::chrono::duration<double, std::milli> elapsed{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (Run(command) != 0) {
      state.SkipWithError(("failed: " + command[0]).c_str());
      return;
    }
    elapsed += std::chrono::steady_clock::now() - start;
  }
  std::error_code error;
  const auto bytes = fs::file_size(output, error);
  if (!error) state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["ms_per_picture"] = elapsed.count() / static_cast<double>(state.iterations() * pictures);
}

// A batch file of `count` lines, each with its own output, each line's figure options after it.
std::string WriteBatch(const fs::path& folder, const std::string& name, int count, bool random) {
  const fs::path file = folder / (name + ".txt");
  std::FILE* out = std::fopen(file.c_str(), "w");
  for (int i = 0; i < count; ++i) {
    std::fprintf(out, "--output %s", (folder / (name + std::to_string(i) + ".png")).c_str());
    if (random) std::fprintf(out, " --random %d", i + 1);
    std::fprintf(out, "\n");
  }
  std::fclose(out);
  return file.string();
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path library = pawnsmith::bench::SharedLDrawFolder();
  if (library.empty()) return 0;
  const fs::path temp = fs::temp_directory_path();
  const std::string ours = (temp / "pawnsmith-render-process.png").string();
  const std::vector<std::string> look{"--ldraw", library.string(), "--size", std::string(kSide) + "x" + kSide,
                                      "--background", kShippedBackground};
  std::vector<std::string> single{kProgram, "render", "--output", ours};
  single.insert(single.end(), look.begin(), look.end());
  benchmark::RegisterBenchmark("RenderProcess/default figure 800x800", TimeCommand, single, 1, ours)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  const fs::path batchFolder = temp / "pawnsmith-render-batch";
  fs::create_directories(batchFolder);
  for (const bool random : {false, true}) {
    const std::string name = random ? "random" : "default";
    std::vector<std::string> batch{kProgram, "render", "--batch", WriteBatch(batchFolder, name, kBatchPictures, random)};
    batch.insert(batch.end(), look.begin(), look.end());
    if (random) batch.insert(batch.end(), {"--config", PAWNSMITH_SHIPPED_MINIPART});
    benchmark::RegisterBenchmark(("RenderBatch/20 " + name + (random ? " figures" : " figure") + " 800x800").c_str(),
                                 TimeCommand, batch, kBatchPictures, (batchFolder / (name + "0.png")).string())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }

  const std::string figure = (temp / "pawnsmith-render-process.ldr").string();
  const std::string theirs = (temp / "pawnsmith-render-process-leocad.png").string();
  const bool leoCad = access(kLeoCad, X_OK) == 0 && std::getenv("DISPLAY") &&
                      Run({kProgram, "figure"}, figure) == 0;
  if (leoCad)
    benchmark::RegisterBenchmark("LeoCAD/default figure 800x800", TimeCommand,
                                 std::vector<std::string>{kLeoCad, "-l", library.string(), "-i", theirs, "-w", kSide,
                                                          "-h", kSide, figure},
                                 1, theirs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
  else
    std::printf("LeoCAD/default figure 800x800: not measured, it needs %s and a display ($DISPLAY)\n", kLeoCad);
  const int code = pawnsmith::bench::RunRegisteredBenchmarks(argc, argv);
  for (const std::string& file : {ours, figure, theirs}) fs::remove(file);
  fs::remove_all(batchFolder);
  return code;
}
