// The shelf of parts made once for a run of pictures.
#include "preview/PartShelf.h"

#include <algorithm>

namespace pawnsmith {

PartShelf::PartShelf(scene::Scene& scene, PartFileCache& files, std::size_t capacity)
    : scene_(scene), preview_(files), capacity_(capacity) {}

// Takes a spare object first, then the least recently used entry's once the shelf is full, and
// otherwise makes a new one.
scene::DummyCube& PartShelf::FreeObject() {
  if (!spare_.empty()) {
    scene::DummyCube* object = spare_.back();
    spare_.pop_back();
    return *object;
  }
  if (shelf_.size() >= capacity_ && !shelf_.empty()) {
    // The part used least recently leaves; its object takes the new one.
    scene::DummyCube* object = shelf_.back().Object;
    shelf_.pop_back();
    object->ClearGeometry();
    return *object;
  }
  if (!holder_) {
    holder_ = &scene_.Root().AddChild<scene::DummyCube>("Shelf");
    holder_->SetVisible(false);
  }
  return holder_->AddChild<scene::DummyCube>("Shelved" + std::to_string(holder_->ChildCount()));
}

void PartShelf::PutBack(scene::DummyCube& object) {
  const auto held = held_.find(&object);
  if (held == held_.end()) return;
  if (capacity_ > 0) {
    scene::DummyCube& shelved = FreeObject();
    shelved.SwapGeometry(object);
    shelf_.push_front({held->second.Part, &shelved, std::move(held->second.Loops)});
  }
  // Needed when the capacity is 0 and nothing was swapped away, or when the swap brought in what a
  // failed load left in a spare object.
  object.ClearGeometry();
  held_.erase(held);
}

const std::vector<std::string>& PartShelf::Show(scene::DummyCube& object, const std::string& partFile) {
  if (const auto held = held_.find(&object); held != held_.end() && held->second.Part == partFile)
    return held->second.Loops;
  PutBack(object);
  // Searched only after PutBack, which may evict the very part wanted: at capacity 1, with A
  // shelved and B shown, asking for A shelves B, drops A and loads A again.
  const auto onShelf = std::find_if(shelf_.begin(), shelf_.end(), [&](const Entry& e) { return e.Part == partFile; });
  // A map reference survives other insertions, so the returned loops stay valid until this object
  // gives up its part.
  Held& now = held_[&object];
  now.Part = partFile;
  if (onShelf != shelf_.end()) {
    object.SwapGeometry(*onShelf->Object);
    now.Loops = std::move(onShelf->Loops);
    spare_.push_back(onShelf->Object);
    shelf_.erase(onShelf);
    ++reuses_;
    return now.Loops;
  }
  ++loads_;
  object.ClearGeometry();  // what a load that failed left
  const PartLeftOut& leftOut = preview_.Load(partFile);
  now.Loops = leftOut.SelfReferences;
  preview_.AddTo(object);
  if (leftOut.Failure) {
    // What was read shows, but is not kept as the part.
    held_.erase(&object);
    // Leaves before now, whose entry is gone, could be returned.
    preview_.RethrowFailure();
  }
  object.SmoothNormals();
  return now.Loops;
}

void PartShelf::Empty(scene::DummyCube& object) {
  PutBack(object);
  // Clears what a failed load left, which PutBack skips as not held.
  object.ClearGeometry();
}

}  // namespace pawnsmith
