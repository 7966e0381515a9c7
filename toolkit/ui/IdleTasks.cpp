// Work done a little at a time while the user-interface thread has no event to handle.
#include <vector>

#include "toolkit/ui/Application.h"

namespace pawnsmith::ui {

int Application::AddIdleTask(IdleTask task) {
  const int id = nextIdleId_++;
  idleTasks_.emplace(id, std::move(task));
  IdleWorkArrived();
  return id;
}

void Application::RemoveIdleTask(int id) { idleTasks_.erase(id); }

bool Application::RunIdleStep() {
  // A task may add or remove tasks, itself among them, while it runs.
  std::vector<int> ids;
  ids.reserve(idleTasks_.size());
  for (const auto& [id, task] : idleTasks_) ids.push_back(id);
  for (const int id : ids) {
    const auto found = idleTasks_.find(id);
    if (found == idleTasks_.end()) continue;
    const IdleTask task = found->second;
    bool more = false;
    if (!Guard([&] { more = task(); })) more = false;
    if (!more) idleTasks_.erase(id);
  }
  return HasIdleWork();
}

}  // namespace pawnsmith::ui
