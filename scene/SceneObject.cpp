/*
 * Tree nodes that own their children and point back to their parent. Setters store the new value
 * and then report to the scene, which calls its subscribers before the setter returns.
 */
#include "scene/SceneObject.h"

#include "scene/Scene.h"

namespace pawnsmith::scene {

void SceneObject::SetVisible(bool visible) {
  // Setting the same value again causes no report and so no redraw.
  if (visible == visible_) return;
  visible_ = visible;
  StructureChanged();
}

void SceneObject::SetLocalTransform(const Matrix4& transform) {
  local_ = transform;
  StructureChanged();
}

void SceneObject::SetPosition(const Vec3& position) {
  local_.m[3] = {position.X, position.Y, position.Z, local_.m[3][3]};
  StructureChanged();
}

Matrix4 SceneObject::WorldTransform() const {
  Matrix4 world = local_;
  // Climbs to the root, multiplying each parent on the right: a child at (1, 0, 0) under a parent
  // at (0, 2, 0) ends at (1, 2, 0).
  for (const SceneObject* p = parent_; p; p = p->parent_) world = world * p->local_;
  return world;
}

SceneObject* SceneObject::Find(std::string_view name) {
  if (name_ == name) return this;
  for (const auto& child : children_)
    if (SceneObject* found = child->Find(name)) return found;
  return nullptr;
}

void SceneObject::StructureChanged() const { scene_.StructureChanged(); }

void SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
  // The link must be set before the report, since a subscriber may ask for the child's world
  // transform.
  child->parent_ = this;
  children_.push_back(std::move(child));
  StructureChanged();
}

}  // namespace pawnsmith::scene
