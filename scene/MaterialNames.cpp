/*
 * Gives each distinct name the position it takes in a growing list, with a map for the way back
 * from name to index. Names are not removed, so an index once given out stays valid.
 */
#include "scene/MaterialNames.h"

#include <limits>

#include "base/Errors.h"

namespace pawnsmith::scene {

MaterialIndex MaterialNames::Intern(std::string_view name) {
  if (const auto found = byName_.find(name); found != byName_.end()) return found->second;
  // The new index equals the current size: at 65535 names the last index is still free, at 65536
  // this throws.
  if (names_.size() > std::numeric_limits<MaterialIndex>::max())
    throw Error("Too many different material names in the scene");
  const auto index = static_cast<MaterialIndex>(names_.size());
  names_.emplace_back(name);
  byName_.emplace(names_.back(), index);
  return index;
}

std::optional<MaterialIndex> MaterialNames::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  if (found == byName_.end()) return std::nullopt;
  return found->second;
}

}  // namespace pawnsmith::scene
