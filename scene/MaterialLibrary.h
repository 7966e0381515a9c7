#pragma once
// Named materials for the preview: each LDraw colour number has one, named "Color" + number.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pawnsmith::scene {

struct ColorRGBA {
  float Red = 0, Green = 0, Blue = 0, Alpha = 1;
  bool operator==(const ColorRGBA&) const = default;
};

struct MaterialFace {
  ColorRGBA Ambient{0.2f, 0.2f, 0.2f, 1};
  ColorRGBA Diffuse{0.8f, 0.8f, 0.8f, 1};
  ColorRGBA Emission{0, 0, 0, 1};
  ColorRGBA Specular{0, 0, 0, 1};
  float Shininess = 0;
  bool operator==(const MaterialFace&) const = default;
};

enum class Blending { Opaque, Transparency };

struct Material {
  std::string Name;
  MaterialFace Front;
  MaterialFace Back;
  Blending Blend = Blending::Opaque;
  // The colour of the edge lines drawn in this material's colour number.
  ColorRGBA Edge{0.2f, 0.2f, 0.2f, 1};
  // The colour as its number defines it, before a finish shades it (what a swatch shows).
  ColorRGBA Color{0.8f, 0.8f, 0.8f, 1};
};

class MaterialLibrary {
public:
  // Adds a material with default faces; a name already present is replaced.
  Material& Add(std::string name);
  // nullptr when no material has that name.
  const Material* Find(std::string_view name) const;
  Material* Find(std::string_view name);
  int Count() const { return static_cast<int>(materials_.size()); }
  const Material& At(int index) const { return *materials_.at(index); }
  void Clear();

private:
  std::vector<std::unique_ptr<Material>> materials_;  // stable addresses for renderers
  std::unordered_map<std::string, Material*> byName_;
};

}  // namespace pawnsmith::scene
