// The preview's last flattened parts, the least recently used let go first.
#include "ldraw/FlattenedParts.h"

#include <algorithm>


namespace pawnsmith {

namespace {

bool Is(const FlattenedPart& part, const std::string& fileName, const std::string& modelFolder) {
  return part.FileName == fileName && part.ModelFolder == modelFolder;
}

}  // namespace

// The pointer is to the list's own element and dies when Keep, Forget or Clear removes that part.
const FlattenedPart* FlattenedParts::Find(const std::string& fileName, const std::string& modelFolder) {
  const auto it = std::find_if(parts_.begin(), parts_.end(), [&](const FlattenedPart& part) { return Is(part, fileName, modelFolder); });
  if (it == parts_.end()) return nullptr;
  // Relinks the node without copying the mesh, so pointers from earlier calls stay valid.
  parts_.splice(parts_.begin(), parts_, it);
  return &parts_.front();
}

void FlattenedParts::Keep(FlattenedPart part) {
  // Dropping the same name and folder first leaves one entry per pair.
  Forget(part.FileName, part.ModelFolder);
  if (capacity_ == 0) return;
  // At capacity 8, a ninth part pushes out the back one.
  parts_.push_front(std::move(part));
  while (parts_.size() > capacity_) parts_.pop_back();
}

void FlattenedParts::Forget(const std::string& fileName, const std::string& modelFolder) {
  parts_.remove_if([&](const FlattenedPart& part) { return Is(part, fileName, modelFolder); });
}

}  // namespace pawnsmith
