#pragma once
// A node of the scene tree: a name, a tag, a visible flag (a hidden object hides its children), a
// local transform relative to its parent (Geometry.h: row-vector form, the fourth row is the
// position) and the children it owns. Objects are made only by their parent (AddChild), so every
// object knows its scene and tells it when something changed that the view must draw again.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "scene/Geometry.h"

namespace pawnsmith::scene {

class Scene;

class SceneObject {
public:
  SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}
  virtual ~SceneObject() = default;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  Scene& GetScene() const { return scene_; }
  SceneObject* Parent() const { return parent_; }

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  const Matrix4& LocalTransform() const { return local_; }
  void SetLocalTransform(const Matrix4& transform);
  Vec3 Position() const { return local_.Row(3); }
  void SetPosition(const Vec3& position);
  Matrix4 WorldTransform() const;
  Vec3 WorldPosition() const { return WorldTransform().Row(3); }

  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject& Child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  // T(Scene&, name, args...), owned by this object.
  template <class T, class... Args>
  T& AddChild(std::string name, Args&&... args) {
    static_assert(std::is_base_of_v<SceneObject, T>);
    auto child = std::make_unique<T>(scene_, std::move(name), std::forward<Args>(args)...);
    T& result = *child;
    Adopt(std::move(child));
    return result;
  }
  // This object or a descendant with that name, depth first; nullptr when there is none.
  SceneObject* Find(std::string_view name);

protected:
  void StructureChanged() const;

private:
  void Adopt(std::unique_ptr<SceneObject> child);

  Scene& scene_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  int tag_ = 0;
  bool visible_ = true;
  Matrix4 local_ = Matrix4::Identity();
  std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace pawnsmith::scene
