#pragma once
// The material names the scene's polygons use, each held once: a polygon stores the small index of
// its name. A renderer resolves the few names against the material library once per frame instead
// of once per polygon (Scene::ResolveMaterials).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pawnsmith::scene {

using MaterialIndex = std::uint16_t;

class MaterialNames {
public:
  // The index of name, added when new; throws an Error when the table is full (65536 names).
  MaterialIndex Intern(std::string_view name);
  std::optional<MaterialIndex> Find(std::string_view name) const;
  const std::string& Name(MaterialIndex index) const { return names_.at(index); }
  int Count() const { return static_cast<int>(names_.size()); }

private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::string> names_;
  std::unordered_map<std::string, MaterialIndex, Hash, std::equal_to<>> byName_;
};

}  // namespace pawnsmith::scene
