/*
 * Starts a private X server as a child process and points the environment at it. The child writes
 * its display number into a pipe, and the constructor waits for that number before the object is
 * usable. EnsureTestDisplay keeps one server for the whole process and must run before the
 * QApplication is made, since Qt picks its platform and display then.
 */
#include "tests/desktop/XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pawnsmith::test {

namespace {

// Without PATH the two usual folders are searched.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace

std::optional<std::string> XvfbServer::Unavailable() {
  if (!OnPath("Xvfb")) return "Xvfb is not installed (Debian package xvfb)";
  return std::nullopt;
}

XvfbServer::XvfbServer() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  // The child inherits this descriptor under the same number, and it stays open across exec.
  const std::string fd = std::to_string(fds[1]);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(fds[0]);
    // A test that dies takes its display with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // -displayfd: Xvfb takes the first free display number and writes it here once it is ready.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only if execlp fails; _exit skips the exit handlers and buffers copied from the test
    // process.
    _exit(127);
  }
  // Unless the parent closes its own write end, read never reports end of file when Xvfb dies
  // early.
  close(fds[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The number may come in pieces, so reading goes on to the newline: "9" and then "9\n" make 99.
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    // A constructor that throws gets no destructor call, so the child is ended and reaped here.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // A signal can interrupt the wait; repeating it keeps the child from staying a zombie.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

std::optional<std::string> EnsureTestDisplay() {
  static std::unique_ptr<XvfbServer> server;
  static std::optional<std::string> failure;
  if (server) return std::nullopt;
  if (failure) return failure;
  // The reason is stored, so later tests get it at once without another attempt.
  if ((failure = XvfbServer::Unavailable())) return failure;
  try {
    server = std::make_unique<XvfbServer>();
  } catch (const std::exception& e) {
    failure = e.what();
    return failure;
  }
  setenv("DISPLAY", server->Display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // No desktop's theme: Qt's own style and dialogs, the same on every machine.
  unsetenv("QT_QPA_PLATFORMTHEME");
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("WAYLAND_DISPLAY");
  return std::nullopt;
}

}  // namespace pawnsmith::test
