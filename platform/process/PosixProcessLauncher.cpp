#include "platform/process/PosixProcessLauncher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process/CommandLineSplit.h"

extern char** environ;

namespace pawnsmith::platform {
namespace {

std::string WithSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool IsRegularFile(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EndsInExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return tail == ".exe";
}

// The file itself, or for a missing "x.exe" the file "x".
std::optional<std::string> ExistingFile(const std::string& path) {
  if (IsRegularFile(path)) return path;
  if (EndsInExe(path)) {
    std::string bare = path.substr(0, path.size() - 4);
    if (IsRegularFile(bare)) return bare;
  }
  return std::nullopt;
}

// A name without a slash is looked for along PATH, as a shell would.
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) return ExistingFile(name);
  const char* searchPath = std::getenv("PATH");
  const std::string folders = searchPath && *searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t begin = 0; begin <= folders.size();) {
    std::size_t end = folders.find(':', begin);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end == begin ? "." : folders.substr(begin, end - begin);
    if (auto found = ExistingFile(folder + "/" + name)) return found;
    begin = end + 1;
  }
  return std::nullopt;
}

pid_t ForkWithoutHandlers() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The host's fork handlers are none of our business, and the children run only
  // async-signal-safe calls until they exec or exit.
  return _Fork();
#else
  return fork();
#endif
}

[[noreturn]] void ReportAndExit(int errorPipe, int code) {
  const int error = errno;
  [[maybe_unused]] ssize_t written = write(errorPipe, &error, sizeof error);
  _exit(code);
}

// Runs in the grandchild: only async-signal-safe calls from here to exec.
[[noreturn]] void ExecProgram(const char* path, char* const* argv, char* const* envp, int errorPipe) {
  // A fresh program expects default signal handling, not what the host chose to ignore.
  struct sigaction defaults{};
  defaults.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaults, nullptr);

  // Inherit no descriptors but the standard three (and the error pipe, which closes on exec).
  if (errorPipe != 3) {
    if (dup3(errorPipe, 3, O_CLOEXEC) < 0) ReportAndExit(errorPipe, 127);
    errorPipe = 3;
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  if (close_range(4, ~0U, 0) != 0)
#endif
  {
    const long limit = sysconf(_SC_OPEN_MAX);
    for (long fd = 4; fd < (limit > 0 && limit < 65536 ? limit : 65536); ++fd) close(static_cast<int>(fd));
  }

  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(path, argv, envp);
  ReportAndExit(errorPipe, 127);
}

// Forks twice so that the program is reaped by init and the caller has no child left behind:
// the middle child starts a new session (no terminal signals from the host's terminal), forks
// the program and exits at once; the caller reaps it straight away. The program's exec failure
// comes back through a pipe that closes on a successful exec, so the caller learns the outcome
// without waiting for the program itself.
bool SpawnDetached(const ResolvedProgram& program) {
  std::vector<char*> argv;
  for (const auto& argument : program.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  char* const* envp = environ;

  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) return false;

  // No handler of the host may run in the children.
  sigset_t all, callerMask;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &callerMask);
  const pid_t middle = ForkWithoutHandlers();
  if (middle == 0) {
    close(errorPipe[0]);
    setsid();
    const pid_t grandchild = ForkWithoutHandlers();
    if (grandchild < 0) ReportAndExit(errorPipe[1], 1);
    if (grandchild == 0) ExecProgram(program.path.c_str(), argv.data(), envp, errorPipe[1]);
    _exit(0);
  }
  pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
  close(errorPipe[1]);
  if (middle < 0) {
    close(errorPipe[0]);
    return false;
  }

  int childError = 0;
  ssize_t got;
  do {
    got = read(errorPipe[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  close(errorPipe[0]);

  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(middle, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  // A host that ignores SIGCHLD or reaps every child itself leaves us no status (ECHILD); the
  // pipe still tells.
  const bool middleFine = reaped < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return got == 0 && middleFine;
}

}  // namespace

ResolvedProgram ResolveCommandLine(std::string_view commandLine) {
  const auto readings = ProgramReadings(commandLine);
  if (readings.empty()) return {};
  auto resolved = [](std::string path, std::string_view rest, bool found) {
    ResolvedProgram program{path, {path}, found};
    for (auto& argument : SplitArguments(rest)) program.arguments.push_back(std::move(argument));
    return program;
  };
  for (const auto& reading : readings)
    if (auto found = FindProgram(WithSlashes(reading.program))) return resolved(*found, reading.arguments, true);
  return resolved(WithSlashes(readings.front().program), readings.front().arguments, false);
}

bool PosixProcessLauncher::Launch(const std::string& commandLine) {
  const ResolvedProgram program = ResolveCommandLine(commandLine);
  return program.found && SpawnDetached(program);
}

std::unique_ptr<ProcessLauncher> MakeSystemProcessLauncher() {
  return std::make_unique<PosixProcessLauncher>();
}

}  // namespace pawnsmith::platform
