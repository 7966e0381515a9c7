/*
 * Keeps a tree of objects under one root group, walks its visible groups with their world
 * matrices, and tells subscribers when the structure changes. A Subscription holds only a weak
 * link to the listener list, so it may outlive the scene. Ending it removes its entry by id.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace pawnsmith::scene {

struct Subscription::Listeners {
  struct Entry {
    int id;
    std::function<void()> onChange;
  };
  // Shared, so that a listener that unsubscribes (or subscribes) while it is being told does not
  // pull the function it runs from under itself.
  std::vector<std::shared_ptr<Entry>> entries;
  // Ids only count up, so ending one subscription cannot remove another's entry.
  int nextId = 1;
};

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The old subscription ends before the new one is taken over; the source then loses its list,
    // so its own Reset does nothing.
    Reset();
    listeners_ = std::move(other.listeners_);
    id_ = other.id_;
    other.listeners_.reset();
  }
  return *this;
}

void Subscription::Reset() {
  if (auto listeners = listeners_.lock()) {
    auto& e = listeners->entries;
    e.erase(std::remove_if(e.begin(), e.end(), [&](const auto& entry) { return entry->id == id_; }), e.end());
  }
  listeners_.reset();
}

Scene::Scene()
    : listeners_(std::make_shared<Subscription::Listeners>()), root_(std::make_unique<DummyCube>(*this, "")) {}

Scene::~Scene() {
  // Objects tell the scene about changes while they are torn down; nobody is listening any more.
  listeners_->entries.clear();
  root_.reset();
}

std::vector<const Material*> Scene::ResolveMaterials() const {
  // Entry i belongs to material index i, so the result can be indexed directly by MaterialIndex.
  std::vector<const Material*> resolved(static_cast<std::size_t>(names_.Count()));
  for (int i = 0; i < names_.Count(); ++i)
    resolved[static_cast<std::size_t>(i)] = materials_.Find(names_.Name(static_cast<MaterialIndex>(i)));
  return resolved;
}

namespace {
void Walk(const SceneObject& object, const Matrix4& parentWorld,
          const std::function<void(const DummyCube&, const Matrix4&)>& visit) {
  // A hidden object hides its whole subtree, as its children are never reached.
  if (!object.Visible()) return;
  // The local matrix stands on the left and the parent's on the right; the order matters once
  // rotations and translations mix. Objects that are not groups are not visited but still pass
  // their matrix down.
  const Matrix4 world = object.LocalTransform() * parentWorld;
  if (const auto* group = dynamic_cast<const DummyCube*>(&object)) visit(*group, world);
  for (int i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), world, visit);
}
}  // namespace

void Scene::ForEachGroup(const std::function<void(const DummyCube&, const Matrix4& world)>& visit) const {
  Walk(*root_, Matrix4::Identity(), visit);
}

Subscription Scene::Subscribe(std::function<void()> onChange) {
  const int id = listeners_->nextId++;
  listeners_->entries.push_back(
      std::make_shared<Subscription::Listeners::Entry>(Subscription::Listeners::Entry{id, std::move(onChange)}));
  return Subscription(listeners_, id);
}

void Scene::StructureChanged() const {
  if (!listeners_ || listeners_->entries.empty()) return;
  const auto& entries = listeners_->entries;
  // Goes by index and reads the size afresh, because a listener that subscribes may reallocate the
  // vector. The newcomer is then told in this same round.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto entry = entries[i];
    entry->onChange();
  }
}

}  // namespace pawnsmith::scene
