// Saves killed with SIGKILL at each step: the document through pawnsmith edit (the program
// itself, with the stub plug-in) and MiniPart.ini through the background colour save. A child
// stops itself at the step (PAWNSMITH_TEST_SAVE_PAUSE) and is killed there. The file is then the
// old text before the rename and the new text after it, and the next save succeeds.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "config/Configuration.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;

struct KillStep {
  const char* Step;
  bool Renamed;  // whether the new text is in place when the save dies
};

constexpr KillStep kSteps[] = {
    {"created", false},
    {"writing", false},
    {"synced", false},
    {"renamed", true},
};

// Runs save in a child stopped at step, then kills it; fails unless it stopped there.
void KillSaveAt(const char* step, const std::function<void()>& save) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("PAWNSMITH_TEST_SAVE_PAUSE", step, 1);
    save();
    _exit(0);  // reached only when the step never came
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  const bool stopped = WIFSTOPPED(status);
  kill(child, SIGKILL);
  if (stopped) waitpid(child, &status, 0);
  ASSERT_TRUE(stopped) << "the save did not stop at " << step << " (status " << status << ")";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step;
}

// pawnsmith edit with the stub plug-in, which appends a line: the program's own save path.
void EditWithStub(const fs::path& file) {
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  execl(PAWNSMITH_PROGRAM, PAWNSMITH_PROGRAM, "edit", "--plugin", PAWNSMITH_STUB_PLUGIN, file.c_str(),
        static_cast<char*>(nullptr));
  _exit(127);
}

void RunToEnd(const std::function<void()>& save) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    unsetenv("PAWNSMITH_TEST_SAVE_PAUSE");
    save();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A document of some megabytes, so that halfway through the write is far from either end.
std::string LargeDocument() {
  std::string text = "0 Killed while saving\r\n";
  for (int i = 0; i < 60000; ++i)
    text += "1 " + std::to_string(i % 512) + " 10 -24 " + std::to_string(i) + " 1 0 0 0 1 0 0 0 1 3001.dat\r\n";
  return text;
}

void SaveBackground(const fs::path& file, std::int32_t color) {
  Configuration configuration;
  configuration.MiniPartPath = file.string();
  configuration.MiniPartIni = IniFile::Load(file.string());
  SaveBackgroundColor(configuration, color);
}

// The same save run to its end on a copy: the new text, by the same path without the kill.
std::string SavedUninterrupted(const std::string& old, const std::string& name,
                               const std::function<void(const fs::path&)>& save) {
  test::TempFolder folder;
  const fs::path copy = folder / name;
  test::WriteTextFile(copy, old);
  RunToEnd([&] { save(copy); });
  return test::ReadTextFile(copy);
}

void CheckKilledSaves(const std::string& old, const std::string& name, const std::function<void(const fs::path&)>& save) {
  const std::string saved = SavedUninterrupted(old, name, save);
  ASSERT_NE(saved, old);
  for (const KillStep& step : kSteps) {
    SCOPED_TRACE(step.Step);
    test::TempFolder folder;
    const fs::path file = folder / name;
    test::WriteTextFile(file, old);
    KillSaveAt(step.Step, [&] { save(file); });
    const std::string after = test::ReadTextFile(file);
    EXPECT_TRUE(after == (step.Renamed ? saved : old)) << "the file holds " << after.size() << " bytes";
    // The next save is not hindered by what the killed one left.
    RunToEnd([&] { save(file); });
    EXPECT_TRUE(test::ReadTextFile(file) == SavedUninterrupted(after, name, save));
  }
}

TEST(SaveKill, TheDocumentOfPawnsmithEditIsOldOrNewAtEveryStep) {
  CheckKilledSaves(LargeDocument(), "figure.ldr", EditWithStub);
}

TEST(SaveKill, MiniPartIsOldOrNewAtEveryStepOfTheBackgroundSave) {
  const std::string shipped = test::ReadTextFile(PAWNSMITH_SHIPPED_MINIPART);
  CheckKilledSaves(shipped, "MiniPart.ini", [](const fs::path& file) { SaveBackground(file, 0x123456); });
}

}  // namespace
}  // namespace pawnsmith
