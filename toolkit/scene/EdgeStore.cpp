#include "toolkit/scene/EdgeStore.h"

#include "toolkit/scene/Scene.h"

namespace pawnsmith::scene {

void EdgeStore::Add(int tag, std::string_view materialName, const Vec3& from, const Vec3& to) {
  records_.push_back({scene_.Names().Intern(materialName), tag});
  points_.push_back(from);
  points_.push_back(to);
  ++revision_;
  scene_.StructureChanged();
}

void EdgeStore::Clear() {
  points_.clear();
  records_.clear();
  ++revision_;
  scene_.StructureChanged();
}

}  // namespace pawnsmith::scene
