/*
 * Ties the object tree, the materials and the change reports together. A change anywhere in the
 * tree reaches StructureChanged, which calls the listeners at once, in the order they subscribed.
 * Scene and subscriptions share the listener list, the subscriptions only weakly, so either side
 * may go first. For drawing, names are resolved to materials by index and the tree is walked from
 * the root with accumulated transforms.
 */
#include "scene/Scene.h"

#include <algorithm>

namespace pawnsmith::scene {

struct Subscription::Listeners {
  struct Entry {
    int id;
    std::function<void()> onChange;
    bool removed = false;
  };
  // Shared, so that a listener that subscribes or unsubscribes while it is being told does not
  // pull the function it runs from under itself; removals wait until the telling is over.
  std::vector<std::shared_ptr<Entry>> entries;
  int nextId = 1;
  // The depth of nested reports: above 0, entries may only be marked as removed, because a loop is
  // still walking the list.
  int telling = 0;

  void Sweep() {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->removed; }),
                  entries.end());
  }
};

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far before taking over the other one; otherwise its listener
    // would stay registered with no owner.
    Reset();
    listeners_ = std::move(other.listeners_);
    id_ = other.id_;
    other.listeners_.reset();
  }
  return *this;
}

void Subscription::Reset() {
  // The lock fails once the scene is gone, and then there is nothing to unsubscribe from.
  if (auto listeners = listeners_.lock()) {
    for (const auto& entry : listeners->entries)
      if (entry->id == id_) entry->removed = true;
    if (listeners->telling == 0) listeners->Sweep();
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

// The result is indexed by MaterialIndex. It holds plain pointers into the library, so clearing
// the library makes it stale.
std::vector<const Material*> Scene::ResolveMaterials() const {
  std::vector<const Material*> resolved(static_cast<std::size_t>(names_.Count()));
  for (int i = 0; i < names_.Count(); ++i)
    resolved[static_cast<std::size_t>(i)] = materials_.Find(names_.Name(static_cast<MaterialIndex>(i)));
  return resolved;
}

namespace {
void Walk(const SceneObject& object, const Matrix4& parentWorld,
          const std::function<void(const DummyCube&, const Matrix4&)>& visit) {
  // Returning here skips the whole subtree, whatever the children's own flags say.
  if (!object.Visible()) return;
  const Matrix4 world = object.LocalTransform() * parentWorld;
  // Objects of other kinds are not visited, but their transform still applies to the groups below
  // them.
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
  Subscription::Listeners& listeners = *listeners_;
  struct Telling {
    Subscription::Listeners& l;
    explicit Telling(Subscription::Listeners& listeners) : l(listeners) { ++l.telling; }
    // A listener may itself cause a report, raising the count to 2; only the outermost one sweeps.
    // As a destructor, this also runs when a listener throws.
    ~Telling() {
      if (--l.telling == 0) l.Sweep();
    }
  } telling(listeners);
  // Goes by index and rereads the size because a listener may subscribe and make the vector
  // reallocate; the newcomer is then told in this same pass.
  for (std::size_t i = 0; i < listeners.entries.size(); ++i) {
    const auto entry = listeners.entries[i];
    if (!entry->removed) entry->onChange();
  }
}

}  // namespace pawnsmith::scene
