/*
 * Keeps points and records as parallel arrays, growing, emptying and swapping them together so
 * that a line's index finds both. Both Add forms end in AddEdges, which checks the point count
 * before appending. Each change raises the revision, then notifies the scene.
 */
#include "scene/EdgeStore.h"

#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "scene/Scene.h"

namespace pawnsmith::scene {

void EdgeStore::Add(int tag, std::string_view materialName, std::span<const Vec3> points) {
  const EdgeRecord record{scene_.Names().Intern(materialName), tag};
  AddEdges(points, {&record, 1});
}

void EdgeStore::Add(int tag, std::string_view materialName, const Vec3& from, const Vec3& to) {
  const Vec3 ends[] = {from, to};
  Add(tag, materialName, ends);
}

void EdgeStore::AddEdges(std::span<const Vec3> points, std::span<const EdgeRecord> records) {
  // With four points a line, three records need 12 points; 11 throw before either array changes.
  const std::size_t expected = static_cast<std::size_t>(pointsPerLine_) * records.size();
  if (points.size() != expected)
    throw Error(std::to_string(records.size()) + (records.size() == 1 ? " line takes " : " lines take ") +
                std::to_string(expected) + " points, not " + std::to_string(points.size()));
  // An empty batch keeps the revision, so cached results stay valid.
  if (records.empty()) return;
  records_.insert(records_.end(), records.begin(), records.end());
  points_.insert(points_.end(), points.begin(), points.end());
  ++revision_;
  scene_.StructureChanged();
}

MaterialIndex EdgeStore::InternMaterial(std::string_view materialName) { return scene_.Names().Intern(materialName); }

void EdgeStore::SwapContents(EdgeStore& other) {
  if (&other.scene_ != &scene_ || other.pointsPerLine_ != pointsPerLine_)
    throw Error("Lines can only change places with lines of their kind in one scene");
  points_.swap(other.points_);
  records_.swap(other.records_);
  // Revisions 3 and 7 both become 8, a number neither store has had, so no cache takes the swapped
  // lines for its own.
  revision_ = other.revision_ = std::max(revision_, other.revision_) + 1;
  scene_.StructureChanged();
}

void EdgeStore::Clear() {
  points_.clear();
  records_.clear();
  ++revision_;
  scene_.StructureChanged();
}

}  // namespace pawnsmith::scene
