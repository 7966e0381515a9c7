#pragma once
// The preview's scene: a tree of objects under an invisible root, the material library its
// polygons name, and the table of those names.
//
//   Scene scene;
//   auto& target = scene.Root().AddChild<DummyCube>("Target");
//   auto& camera = target.AddChild<Camera>("GLCamera1");
//   auto& hip = scene.Root().AddChild<DummyCube>("Hip");
//   hip.Polygons().Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
//
// Every change a view must show (polygons added, removed or recoloured, a transform, a
// visibility, a camera move) is reported to the subscribers; a backend subscribes (the viewer
// does) and redraws when it next can, coalescing many reports into one redraw.
//
// Drawing: ResolveMaterials() once per frame, then ForEachGroup() gives every visible grouping
// object with its world transform; its Polygons().Records() index the resolved materials.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "scene/DummyCube.h"
#include "scene/MaterialLibrary.h"
#include "scene/MaterialNames.h"

namespace pawnsmith::scene {

// Keeps a subscription alive; unsubscribes when destroyed (also after the scene is gone).
class Subscription {
public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription() { Reset(); }
  void Reset();

private:
  friend class Scene;
  struct Listeners;
  Subscription(std::weak_ptr<Listeners> listeners, int id) : listeners_(std::move(listeners)), id_(id) {}
  std::weak_ptr<Listeners> listeners_;
  int id_ = 0;
};

class Scene {
public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  DummyCube& Root() { return *root_; }
  const DummyCube& Root() const { return *root_; }
  SceneObject* Find(std::string_view name) { return root_->Find(name); }
  template <class T>
  T& Get(std::string_view name) {
    T* t = dynamic_cast<T*>(Find(name));
    if (!t) throw Error("The scene has no object " + std::string(name) + " of that kind");
    return *t;
  }

  MaterialLibrary& Materials() { return materials_; }
  const MaterialLibrary& Materials() const { return materials_; }
  MaterialNames& Names() { return names_; }
  const MaterialNames& Names() const { return names_; }
  // The library material of every name in Names(), by index; nullptr where the library has none
  // (such polygons are drawn with the renderer's default material).
  std::vector<const Material*> ResolveMaterials() const;

  // Every visible grouping object (not below a hidden one) with its world transform, depth first.
  void ForEachGroup(const std::function<void(const DummyCube&, const Matrix4& world)>& visit) const;

  [[nodiscard]] Subscription Subscribe(std::function<void()> onChange);
  // Reports a change to the subscribers.
  void StructureChanged() const;

private:
  std::shared_ptr<Subscription::Listeners> listeners_;
  MaterialLibrary materials_;
  MaterialNames names_;
  std::unique_ptr<DummyCube> root_;
};

}  // namespace pawnsmith::scene
