// The library check on POSIX systems: worker processes forked from this one, each with the
// checker already made, take one file at a time through a pipe and send its outcome back as a
// line. A worker whose file runs over the time limit is killed, and so is the file's load; a
// fresh worker takes its place and the others go on.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "app/catalogue/LibraryCheck.h"
#include "app/catalogue/PartFileWireText.h"
#include "base/Errors.h"
#include "platform/files/DescriptorWrite.h"

namespace pawnsmith::app {

namespace {

using Clock = std::chrono::steady_clock;

struct Worker {
  pid_t Pid = -1;
  int Tasks = -1;    // the parent's end: file indices, one per line
  int Results = -1;  // the parent's end: outcomes, one per line
  std::string Received;
  std::optional<std::size_t> Busy;
  Clock::time_point Since;
};

// The worker's life: never returns, and leaves without the parent's exit handlers or buffers.
[[noreturn]] void WorkerMain(int tasks, int results, PartFileChecker& checker, const std::vector<PartFileEntry>& entries) {
  std::string pending;
  char buffer[64];
  for (;;) {
    const std::size_t end = pending.find('\n');
    if (end == std::string::npos) {
      const ssize_t got = read(tasks, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) _exit(0);
      pending.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    const std::size_t index = std::stoul(pending.substr(0, end));
    pending.erase(0, end + 1);
    const PartFileEntry& entry = entries.at(index);
    if (!platform::WriteAll(results, OutcomeLine(checker.Check(entry.File, entry.Reference)))) _exit(1);
  }
}

class WorkerPool {
public:
  WorkerPool(PartFileChecker& checker, const std::vector<PartFileEntry>& entries, const LibraryCheckOptions& options)
      : checker_(checker), entries_(entries), options_(options), outcomes_(entries.size()) {}

  ~WorkerPool() {
    for (Worker& worker : workers_) Stop(worker);
  }

  std::vector<PartFileOutcome> Run(int processes) {
    workers_.reserve(static_cast<std::size_t>(processes));
    for (int i = 0; i < processes && next_ < entries_.size(); ++i) {
      workers_.emplace_back();
      Start(workers_.back());
    }
    while (done_ < entries_.size()) {
      Wait();
      for (Worker& worker : workers_) StopOverdue(worker);
    }
    return std::move(outcomes_);
  }

private:
  void Start(Worker& worker) {
    int tasks[2], results[2];
    if (pipe(tasks) != 0 || pipe(results) != 0) throw EInOutError("The check could not make a pipe to a worker process.");
    const pid_t pid = fork();
    if (pid < 0) throw EInOutError("The check could not start a worker process.");
    if (pid == 0) {
      // Only the worker's own ends stay open, so that each worker sees the end of its tasks.
      for (const Worker& other : workers_) {
        if (other.Tasks >= 0) close(other.Tasks);
        if (other.Results >= 0) close(other.Results);
      }
      close(tasks[1]);
      close(results[0]);
      WorkerMain(tasks[0], results[1], checker_, entries_);
    }
    close(tasks[0]);
    close(results[1]);
    worker.Pid = pid;
    worker.Tasks = tasks[1];
    worker.Results = results[0];
    worker.Received.clear();
    worker.Busy.reset();
    Assign(worker);
  }

  void Assign(Worker& worker) {
    if (next_ == entries_.size()) {
      // No more files: the worker leaves when it reads the end.
      close(worker.Tasks);
      worker.Tasks = -1;
      return;
    }
    worker.Busy = next_++;
    worker.Since = Clock::now();
    platform::WriteAll(worker.Tasks, std::to_string(*worker.Busy) + "\n");
  }

  void Finish(std::size_t index, PartFileOutcome outcome) {
    outcomes_[index] = std::move(outcome);
    ++done_;
  }

  // The worker ends; a file it held gets the fault given, and a fresh worker takes over.
  void Replace(Worker& worker, const std::string& fault, double seconds) {
    const std::optional<std::size_t> busy = worker.Busy;
    Stop(worker);
    if (!busy) return;
    PartFileOutcome outcome;
    outcome.File = entries_[*busy].File;
    outcome.Seconds = seconds;
    outcome.Faults.push_back(fault);
    Finish(*busy, std::move(outcome));
    if (next_ < entries_.size()) Start(worker);
  }

  void Stop(Worker& worker) {
    if (worker.Pid < 0) return;
    kill(worker.Pid, SIGKILL);
    waitpid(worker.Pid, nullptr, 0);
    if (worker.Tasks >= 0) close(worker.Tasks);
    close(worker.Results);
    worker = Worker();
  }

  void StopOverdue(Worker& worker) {
    if (!worker.Busy) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - worker.Since).count();
    if (seconds > options_.TimeLimitSeconds) Replace(worker, OverTimeLimit(options_.TimeLimitSeconds), seconds);
  }

  // Until a worker sends something or the first busy one reaches the limit.
  void Wait() {
    std::vector<pollfd> polled;
    std::vector<Worker*> owners;
    auto timeout = std::chrono::milliseconds(-1);
    for (Worker& worker : workers_) {
      if (worker.Pid < 0) continue;
      polled.push_back({worker.Results, POLLIN, 0});
      owners.push_back(&worker);
      if (!worker.Busy) continue;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
          worker.Since + std::chrono::duration<double>(options_.TimeLimitSeconds) - Clock::now());
      const auto clamped = std::max(left, std::chrono::milliseconds(0)) + std::chrono::milliseconds(1);
      if (timeout.count() < 0 || clamped < timeout) timeout = clamped;
    }
    if (poll(polled.data(), polled.size(), static_cast<int>(timeout.count())) < 0 && errno != EINTR)
      throw EInOutError("The check lost its worker processes.");
    for (std::size_t i = 0; i < polled.size(); ++i)
      if (polled[i].revents != 0) Receive(*owners[i]);
  }

  void Receive(Worker& worker) {
    char buffer[4096];
    const ssize_t got = read(worker.Results, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return;
    if (got <= 0) {
      // The worker is gone: as asked, once it has no file, or else in the middle of a load.
      if (!worker.Busy) return Stop(worker);
      const double seconds = std::chrono::duration<double>(Clock::now() - worker.Since).count();
      return Replace(worker, "does not load: the load ended its process", seconds);
    }
    worker.Received.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = worker.Received.find('\n')) != std::string::npos;) {
      PartFileOutcome outcome = OutcomeFromLine(worker.Received.substr(0, end));
      worker.Received.erase(0, end + 1);
      if (worker.Busy) Finish(*worker.Busy, std::move(outcome));
      worker.Busy.reset();
      Assign(worker);
    }
  }

  PartFileChecker& checker_;
  const std::vector<PartFileEntry>& entries_;
  const LibraryCheckOptions& options_;
  std::vector<PartFileOutcome> outcomes_;
  std::vector<Worker> workers_;
  std::size_t next_ = 0;
  std::size_t done_ = 0;
};

// A worker that dies leaves the parent writing into a closed pipe; that must be an error to
// see, not the end of the parent.
class IgnoredBrokenPipes {
public:
  IgnoredBrokenPipes() { previous_ = signal(SIGPIPE, SIG_IGN); }
  ~IgnoredBrokenPipes() { signal(SIGPIPE, previous_); }
  IgnoredBrokenPipes(const IgnoredBrokenPipes&) = delete;
  IgnoredBrokenPipes& operator=(const IgnoredBrokenPipes&) = delete;

private:
  void (*previous_)(int);
};

}  // namespace

CheckedFiles CheckPartFiles(PartFileChecker& checker, const std::vector<PartFileEntry>& entries,
                            const LibraryCheckOptions& options) {
  CheckedFiles checked;
  checked.Processes = options.Processes > 0 ? options.Processes
                                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  checked.Processes = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(checked.Processes),
                                                             std::max<std::size_t>(entries.size(), 1)));
  IgnoredBrokenPipes ignored;
  WorkerPool pool(checker, entries, options);
  checked.Outcomes = pool.Run(checked.Processes);
  return checked;
}

}  // namespace pawnsmith::app
