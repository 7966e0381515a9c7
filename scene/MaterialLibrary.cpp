/*
 * Owns the materials in a vector, in the order they were added, and finds them by name through a
 * map of raw pointers into it. Add and Clear change both together, so the map never points at a
 * freed material.
 */
#include "scene/MaterialLibrary.h"

namespace pawnsmith::scene {

Material& MaterialLibrary::Add(std::string name) {
  if (Material* existing = Find(name)) {
    // Reset in place: renderers may hold the address.
    *existing = Material{};
    // The reset blanked the name too; it must match the map's key again.
    existing->Name = std::move(name);
    return *existing;
  }
  auto material = std::make_unique<Material>();
  material->Name = std::move(name);
  Material& added = *material;
  materials_.push_back(std::move(material));
  byName_.emplace(added.Name, &added);
  return added;
}

const Material* MaterialLibrary::Find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

Material* MaterialLibrary::Find(std::string_view name) {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

void MaterialLibrary::Clear() {
  byName_.clear();
  materials_.clear();
}

}  // namespace pawnsmith::scene
