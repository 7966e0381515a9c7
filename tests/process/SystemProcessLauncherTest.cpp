// Starting real programs: the stand-in viewer records what it receives.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/CommandLineSplit.h"
#include "platform/process/ProcessLauncher.h"
#include "tests/process/RecordArgsStandIn.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process/PosixProcessLauncher.h"
#endif

namespace fs = std::filesystem;

namespace pawnsmith::platform {
namespace {

using Words = std::vector<std::string>;

#ifdef _WIN32
constexpr const char* kExe = ".exe";
#else
constexpr const char* kExe = "";
#endif

// Googletest builds a new fixture for each test, so every test has its own record folder and
// counts its records from zero.
class SystemLauncher : public ::testing::Test {
protected:
  // A copy of the stand-in at scratch/relative (with the platform's program suffix appended).
  fs::path CopyStandIn(const std::string& relative) {
    // The suffix is added to whatever name is given: "viewer" becomes viewer.exe on Windows and
    // stays viewer elsewhere, where a test can ask for "viewer.exe" itself.
    const fs::path target = (scratch.Path() / (relative + kExe)).make_preferred();
    // copy_file creates no folders, so those in a relative path such as "My Viewers/viewer" must
    // exist first.
    fs::create_directories(target.parent_path());
    fs::copy_file(test::RecordArgsProgram(), target);
    return target;
  }

  std::unique_ptr<ProcessLauncher> launcher = MakeSystemProcessLauncher();
  test::ArgumentRecorder recorder;
  test::TempFolder scratch;
};

TEST_F(SystemLauncher, PassesAQuotedPathWithBlanksAndTheOptions) {
  ASSERT_TRUE(launcher->Launch(test::Quoted(test::RecordArgsProgram()) +
                               R"( "C:\My Models\\MODELS\PPawnsmith.dat" -PollSilent -NoCache -V2)"));
  EXPECT_EQ(recorder.WaitForRecords(1),
            (std::vector<Words>{{R"(C:\My Models\\MODELS\PPawnsmith.dat)", "-PollSilent", "-NoCache", "-V2"}}));
}

TEST_F(SystemLauncher, ProgramsReceiveTheArgumentsAsTheSplitterReadsThem) {
  struct Case {
    const char* tail;
    Words expected;
  };
  const Case cases[] = {
      {R"(C:\LDraw\\MODELS\PPawnsmith.dat -Poll=3 -WindowWidth=640)",
       {R"(C:\LDraw\\MODELS\PPawnsmith.dat)", "-Poll=3", "-WindowWidth=640"}},
      {"a\t\tb   c   ", {"a", "b", "c"}},
      {R"("" x "")", {"", "x", ""}},
      {R"(a\\"b c" d\"e f\\\"g)", {R"(a\b c)", R"(d"e)", R"(f\"g)"}},
      {R"("C:\dir\\" C:\dir\)", {R"(C:\dir\)", R"(C:\dir\)"}},
      {R"(pre"in side"post)", {"prein sidepost"}},
  };
  const std::string program = test::Quoted(test::RecordArgsProgram());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The splitter is checked in this process first, so a later mismatch in a record points to the
    // launch and not to the expected words.
    ASSERT_EQ(SplitArguments(cases[i].tail), cases[i].expected) << cases[i].tail;
    // The programs run side by side and records come back in no set order, so each launch carries
    // a label, case0 and so on, as its first argument.
    ASSERT_TRUE(launcher->Launch(program + " case" + std::to_string(i) + " " + cases[i].tail));
  }
  std::map<std::string, Words> byCase;
  for (auto& record : recorder.WaitForRecords(std::size(cases))) {
    ASSERT_FALSE(record.empty());
    // The label becomes the key and is cut off, leaving just the words of the tail. Two records
    // with one label would make the map smaller, which the size check below catches.
    byCase[record.front()] = Words(record.begin() + 1, record.end());
  }
  ASSERT_EQ(byCase.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(byCase["case" + std::to_string(i)], cases[i].expected) << cases[i].tail;
}

TEST_F(SystemLauncher, FindsAnUnquotedProgramInAFolderWithBlanks) {
  // The first blank lies inside the folder's name, so cutting the line there would give a path
  // ending in "My", which is not the program.
  const fs::path program = CopyStandIn("My Viewers/viewer");
  ASSERT_TRUE(launcher->Launch(program.string() + " -Poll=3"));
  const auto records = recorder.WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
#ifdef _WIN32
  // Windows hands the command line on as it stands, so the program's own reading of it may see
  // the rest of its path as a first argument (wine quotes the path it found; Windows does not).
  EXPECT_EQ(records.front().back(), "-Poll=3");
#else
  EXPECT_EQ(records.front(), Words{"-Poll=3"});
#endif
}

TEST_F(SystemLauncher, StartsOneProcessPerLaunch) {
  const std::string commandLine = test::Quoted(test::RecordArgsProgram()) + " -Poll=3";
  ASSERT_TRUE(launcher->Launch(commandLine));
  ASSERT_TRUE(launcher->Launch(commandLine));
  // Equal records both count, because each process leaves a file of its own.
  EXPECT_EQ(recorder.WaitForRecords(2), (std::vector<Words>{{"-Poll=3"}, {"-Poll=3"}}));
}

TEST_F(SystemLauncher, DoesNotWaitForTheProgram) {
  // Must come before the launch: the program gets its copy of the environment when it starts, so a
  // later change would not reach it.
  recorder.Hold();
  ASSERT_TRUE(launcher->Launch(test::Quoted(test::RecordArgsProgram()) + " held"));
  // Still waiting for its release, so nothing is recorded yet.
  EXPECT_TRUE(recorder.WaitForRecords(0, std::chrono::milliseconds(0)).empty());
#ifndef _WIN32
  // And the caller has no child left to reap: the program is nobody's child here.
  errno = 0;
  // With WNOHANG, 0 would mean a child that is still running, which the held program would be if
  // it were a direct child. Only -1 with ECHILD shows that there is none.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
#endif
  recorder.Release();
  EXPECT_EQ(recorder.WaitForRecords(1), (std::vector<Words>{{"held"}}));
}

TEST_F(SystemLauncher, AnswersFalseWhenNothingCanBeStarted) {
  const std::string missing = (scratch.Path() / "missing" / "L3Lab.exe").make_preferred().string();
  EXPECT_FALSE(launcher->Launch(missing + " -V2"));
  EXPECT_FALSE(launcher->Launch("\"" + missing + "\" -V2"));
  EXPECT_FALSE(launcher->Launch(""));
  EXPECT_FALSE(launcher->Launch("  "));
  // This path exists but is a folder, so existence alone must not count as a program.
  EXPECT_FALSE(launcher->Launch(scratch.Path().string()));
  // The count of 1 is not expected to be reached, so this waits the full 200 ms and gives a
  // wrongly started program time to record.
  EXPECT_TRUE(recorder.WaitForRecords(1, std::chrono::milliseconds(200)).empty());
}

#ifndef _WIN32

std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST_F(SystemLauncher, StartsTheProgramWithoutExeWhenOnlyThatExists) {
  const fs::path program = CopyStandIn("viewer");
  const std::string stem = program.string();
  // Four spellings of one file: .exe, .EXE in quotes, backslashes with .exe, and backslashes
  // alone. Each must resolve to the stem, and its last word tells which launch left the record.
  const std::string lines[] = {stem + ".exe first", "\"" + stem + ".EXE\" second",
                               WithBackslashes(stem) + ".exe third", WithBackslashes(stem) + " fourth"};
  for (const auto& line : lines) {
    EXPECT_EQ(ResolveCommandLine(line).path, stem) << line;
    EXPECT_TRUE(launcher->Launch(line)) << line;
  }
  auto records = recorder.WaitForRecords(4);
  // Sorting makes the comparison independent of finishing order; "fourth" then comes before
  // "second".
  std::sort(records.begin(), records.end());
  EXPECT_EQ(records, (std::vector<Words>{{"first"}, {"fourth"}, {"second"}, {"third"}}));
}

TEST_F(SystemLauncher, PrefersTheExeFileWhenItExists) {
  const fs::path program = CopyStandIn("viewer.exe");
  // Both names now exist side by side, so falling back to the name without .exe would show as a
  // different path.
  CopyStandIn("viewer");
  EXPECT_EQ(ResolveCommandLine(program.string() + " -V2").path, program.string());
}

TEST_F(SystemLauncher, LooksForABareNameAlongPath) {
  const fs::path folder = CopyStandIn("bin/pawnsmith-viewer").parent_path();
  const char* previous = std::getenv("PATH");
  // Copied because changing PATH may invalidate the pointer. Afterwards previous serves only to
  // tell whether PATH was set at all.
  const std::string saved = previous ? previous : "";
  // Put in front, so that the copy wins over a program of the same name elsewhere on PATH.
  test::SetEnvironment("PATH", (folder.string() + ":" + saved).c_str());
  const ResolvedProgram exe = ResolveCommandLine("pawnsmith-viewer.exe -V2");
  const ResolvedProgram missing = ResolveCommandLine("pawnsmith-no-such-viewer.exe -V2");
  const bool started = launcher->Launch("pawnsmith-viewer.exe -V2");
  // Everything that depends on PATH has run by now, so it is restored before the checks.
  test::SetEnvironment("PATH", previous ? saved.c_str() : nullptr);

  EXPECT_EQ(exe.path, (folder / "pawnsmith-viewer").string());
  // The first argument is the resolved path, not the name as typed.
  EXPECT_EQ(exe.arguments, (Words{exe.path, "-V2"}));
  EXPECT_TRUE(exe.found);
  EXPECT_FALSE(missing.found);
  EXPECT_TRUE(started);
  EXPECT_EQ(recorder.WaitForRecords(1), (std::vector<Words>{{"-V2"}}));
}

TEST_F(SystemLauncher, AnswersFalseForAFileThatIsNoProgram) {
  const fs::path text = scratch / "L3Lab.exe";
  test::WriteTextFile(text, "not a program\n");
  fs::permissions(text, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(launcher->Launch(text.string() + " -V2"));
  // Now the permission check passes and the failure comes from exec itself, so the launcher has to
  // learn of it after trying to start the file. Handing the file to a shell, as execvp does, would
  // count as a start.
  fs::permissions(text, fs::perms::owner_all);  // executable, but no known format
  EXPECT_FALSE(launcher->Launch(text.string() + " -V2"));
}

// The program starts clean: no descriptors of ours beyond the standard three, no signals
// ignored or blocked because the caller had them so.
TEST_F(SystemLauncher, PassesOnNoDescriptorsAndNoSignalState) {
  const int leaked = open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(leaked, 3);
  struct sigaction ignore{}, previousPipe{};
  ignore.sa_handler = SIG_IGN;
  // An ignored signal stays ignored across fork and exec, and so does a blocked one; handlers, by
  // contrast, are reset. These two states are therefore what a program could inherit.
  sigaction(SIGPIPE, &ignore, &previousPipe);
  sigset_t usr1, previousMask;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, &previousMask);

  // The shell lists its descriptors, then becomes grep, which reports the signal state it got.
  const fs::path report = scratch / "report.txt";
  // $$ is the shell's own process id, so ls lists the shell's descriptors and not its own. Since
  // exec keeps the process, grep reads the state the launcher gave the shell.
  const bool started = launcher->Launch("/bin/sh -c \"exec > '" + report.string() +
                                        "'; ls /proc/$$/fd; exec grep -E '^Sig(Blk|Ign)' /proc/self/status\"");

  // Undone before the assertion, which leaves the test on failure and would otherwise pass the
  // changed state on to later tests.
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  sigaction(SIGPIPE, &previousPipe, nullptr);
  close(leaked);
  ASSERT_TRUE(started);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // SigIgn follows SigBlk in the status file, so its appearance marks the last line of the report.
  while (test::ReadTextFile(report).find("SigIgn") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // An inherited descriptor would add a number after 2. SIGPIPE is signal 13 on Linux, so leaving
  // it ignored would set bit 12 and show 1000 at the end of SigIgn.
  EXPECT_EQ(test::ReadTextFile(report), "0\n1\n2\nSigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

#endif

}  // namespace
}  // namespace pawnsmith::platform
