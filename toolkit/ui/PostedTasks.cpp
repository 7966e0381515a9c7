// Tasks handed to the user-interface thread from other threads, run there between events.
#include <utility>

#include "toolkit/ui/Application.h"

namespace pawnsmith::ui {

void Application::Post(PostedTask task) {
  {
    const std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(task));
  }
  postedArrived_.notify_all();
  PostedWorkArrived();
}

int Application::RunPosted() {
  // Only the tasks queued now: one that posts again runs at the next call, after the events
  // that came meanwhile.
  std::deque<PostedTask> due;
  {
    const std::lock_guard<std::mutex> lock(postedMutex_);
    due.swap(posted_);
  }
  for (PostedTask& task : due) Guard(task);
  return static_cast<int>(due.size());
}

bool Application::WaitForPostedTask(std::chrono::milliseconds atMost) {
  std::unique_lock<std::mutex> lock(postedMutex_);
  return postedArrived_.wait_for(lock, atMost, [&] { return !posted_.empty(); });
}

}  // namespace pawnsmith::ui
