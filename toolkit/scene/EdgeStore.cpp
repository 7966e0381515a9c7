/*
 * Holds line segments in two parallel lists: record i owns points 2i and 2i + 1, so both lists
 * must change together. Each change also raises the revision and notifies the scene.
 */
#include "toolkit/scene/EdgeStore.h"

#include <string>

#include "base/Errors.h"
#include "toolkit/scene/Scene.h"

namespace pawnsmith::scene {

void EdgeStore::Add(int tag, std::string_view materialName, const Vec3& from, const Vec3& to) {
  records_.push_back({scene_.Names().Intern(materialName), tag});
  points_.push_back(from);
  points_.push_back(to);
  ++revision_;
  scene_.StructureChanged();
}

void EdgeStore::AddEdges(std::span<const Vec3> points, std::span<const EdgeRecord> records) {
  // Checked before anything is appended, so a mismatch leaves the store untouched: 3 records need
  // exactly 6 points.
  if (points.size() != 2 * records.size())
    throw Error(std::to_string(records.size()) + " lines take " + std::to_string(2 * records.size()) +
                " points, not " + std::to_string(points.size()));
  // An empty batch is valid and causes no new revision.
  if (records.empty()) return;
  records_.insert(records_.end(), records.begin(), records.end());
  points_.insert(points_.end(), points.begin(), points.end());
  ++revision_;
  scene_.StructureChanged();
}

MaterialIndex EdgeStore::InternMaterial(std::string_view materialName) { return scene_.Names().Intern(materialName); }

void EdgeStore::Clear() {
  points_.clear();
  records_.clear();
  ++revision_;
  scene_.StructureChanged();
}

}  // namespace pawnsmith::scene
