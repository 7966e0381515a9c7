#include "preview/ColorMaterials.h"

#include <array>
#include <optional>

#include "scene/MaterialLibrary.h"

namespace pawnsmith {

namespace {

struct ColorBytes {
  std::uint8_t Red, Green, Blue, Alpha;
};

constexpr ColorBytes kDarkGrey{51, 51, 51, 255};

// The colours that are not dark grey and not mixed.
std::optional<ColorBytes> BuiltInColor(int n) {
  switch (n) {
    case 0: return ColorBytes{51, 51, 51, 255};
    case 1: return ColorBytes{0, 51, 178, 255};
    case 2: return ColorBytes{0, 127, 51, 255};
    case 3: return ColorBytes{0, 181, 166, 255};
    case 4: return ColorBytes{204, 0, 0, 255};
    case 5: case 26: return ColorBytes{255, 51, 153, 255};
    case 6: return ColorBytes{102, 51, 0, 255};
    case 7: return ColorBytes{153, 153, 153, 255};
    case 8: return ColorBytes{102, 102, 88, 255};
    case 9: return ColorBytes{0, 128, 255, 255};
    case 10: return ColorBytes{51, 255, 102, 255};
    case 11: return ColorBytes{171, 253, 249, 255};
    case 12: return ColorBytes{255, 0, 0, 255};
    case 13: return ColorBytes{255, 176, 204, 255};
    case 14: return ColorBytes{255, 229, 0, 255};
    case 15: return ColorBytes{255, 255, 255, 255};
    case 17: return ColorBytes{102, 240, 153, 255};
    case 18: return ColorBytes{255, 255, 128, 255};
    case 19: case 28: case 382: return ColorBytes{204, 170, 102, 255};
    case 20: return ColorBytes{224, 204, 240, 255};
    case 21: return ColorBytes{224, 255, 176, 255};
    case 22: return ColorBytes{153, 51, 153, 255};
    case 23: return ColorBytes{76, 0, 204, 255};
    case 25: return ColorBytes{255, 102, 0, 255};
    case 27: return ColorBytes{173, 221, 80, 255};
    // Translucent.
    case 32: return ColorBytes{102, 102, 102, 100};
    case 33: return ColorBytes{0, 0, 153, 110};
    case 34: return ColorBytes{0, 80, 24, 110};
    case 35: return ColorBytes{0, 181, 166, 110};
    case 36: return ColorBytes{204, 0, 0, 110};
    case 37: return ColorBytes{255, 51, 153, 110};
    case 38: return ColorBytes{102, 51, 0, 110};
    case 39: return ColorBytes{153, 153, 153, 110};
    case 40: return ColorBytes{102, 102, 88, 110};
    case 41: return ColorBytes{153, 192, 240, 110};
    case 42: return ColorBytes{204, 255, 0, 110};
    case 43: return ColorBytes{171, 253, 249, 110};
    case 44: return ColorBytes{255, 0, 0, 110};
    case 45: return ColorBytes{255, 176, 204, 110};
    case 46: return ColorBytes{240, 196, 0, 110};
    case 47: return ColorBytes{255, 255, 255, 110};
    case 57: return ColorBytes{255, 102, 0, 110};
    // Above 255 but not mixed.
    case 334: return ColorBytes{240, 176, 51, 255};
    case 383: return ColorBytes{204, 204, 204, 255};
    case 494: return ColorBytes{204, 204, 204, 255};
    default: return std::nullopt;
  }
}

bool IsTranslucent(int n) { return (n >= 32 && n <= 47) || n == 57; }

float Component(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

}  // namespace

std::string ColorMaterialName(std::int32_t color) { return "Color" + std::to_string(color); }

void CreateColorMaterials(scene::MaterialLibrary& materials) {
  for (int n = 0; n < kColorMaterialCount; ++n) {
    scene::ColorRGBA color;
    const auto fixed = BuiltInColor(n);
    if (n >= 256 && !fixed) {
      // Dithered colours: the mean of two colours, read back from the materials already made.
      const int m = n - 256;
      const scene::ColorRGBA h = materials.Find(ColorMaterialName(m / 16))->Front.Ambient;
      const scene::ColorRGBA l = materials.Find(ColorMaterialName(m % 16))->Front.Ambient;
      color = {(h.Red + l.Red) / 2, (h.Green + l.Green) / 2, (h.Blue + l.Blue) / 2, 1.0f};
    } else {
      const ColorBytes bytes = fixed.value_or(kDarkGrey);
      color = {Component(bytes.Red), Component(bytes.Green), Component(bytes.Blue),
               Component(bytes.Alpha)};
    }
    scene::Material& material = materials.Add(ColorMaterialName(n));
    material.Front.Ambient = color;
    material.Front.Diffuse = color;
    material.Front.Emission = {0, 0, 0, 1};
    material.Front.Specular = {0, 0, 0, 1};
    material.Front.Shininess = 0;
    material.Back = material.Front;
    material.Blend = IsTranslucent(n) ? scene::Blending::Transparency : scene::Blending::Opaque;
  }
}

namespace {

// The colour of edge lines for a colour the library gives no edge of.
constexpr int kEdgeColorNumber = 24;

scene::ColorRGBA Rgba(std::uint32_t rgb, std::uint8_t alpha) {
  constexpr float kByte = 255.0f;
  return {static_cast<float>((rgb >> 16) & 0xFF) / kByte, static_cast<float>((rgb >> 8) & 0xFF) / kByte,
          static_cast<float>(rgb & 0xFF) / kByte, static_cast<float>(alpha) / kByte};
}

}  // namespace

void ApplyLibraryColors(scene::MaterialLibrary& materials, const LibraryColors& colors) {
  const scene::Material* edgeMaterial = materials.Find(ColorMaterialName(kEdgeColorNumber));
  const scene::ColorRGBA fallbackEdge = edgeMaterial ? edgeMaterial->Front.Diffuse : scene::Material{}.Edge;
  for (int n = 0; n < kColorMaterialCount; ++n) {
    scene::Material* material = materials.Find(ColorMaterialName(n));
    if (!material) continue;
    const auto it = colors.find(n);
    material->Edge = it != colors.end() && it->second.Edge ? Rgba(*it->second.Edge, 255) : fallbackEdge;
    if (it == colors.end() || !IsTableDefaultColor(n)) continue;
    const scene::ColorRGBA color = Rgba(it->second.Value, it->second.Alpha);
    material->Front.Ambient = material->Front.Diffuse = color;
    material->Back = material->Front;
    material->Blend = it->second.Alpha < 255 ? scene::Blending::Transparency : scene::Blending::Opaque;
  }
}

}  // namespace pawnsmith
