// The built-in colour table, and the library's colours over it.
#include "preview/ColorMaterials.h"

#include <optional>

namespace pawnsmith {

namespace {

struct ColorBytes {
  std::uint8_t Red, Green, Blue, Alpha;
};

// Serves twice: as the colour of numbers below 256 that the table leaves out, and as the edge
// colour where no other is given.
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
    // No entry means two things to CreateColorMaterials: dark grey below 256 (16 or 24, for
    // example) and a mixed colour from 256 on. IsSolidColor takes it as opaque in both cases.
    default: return std::nullopt;
  }
}

float Component(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

constexpr std::uint8_t kOpaque = 255;
// The edge lines of a colour the library gives no edge of: the table's edge colour 24.
const scene::ColorRGBA kTableEdge{Component(kDarkGrey.Red), Component(kDarkGrey.Green), Component(kDarkGrey.Blue), 1};
// A direct colour: 0x2 in the top byte's low half, the value in the other six digits.
constexpr std::int32_t kDirectColorTag = 0x2000000;
constexpr std::int32_t kDirectRgbMask = 0xFFFFFF;

// Splits 0xRRGGBB by shifts and scales each byte to 0 to 1: 0xFF8000 gives red 1, green 128/255
// and blue 0. Alpha comes separately, since the top byte of rgb is ignored.
scene::ColorRGBA Rgba(std::uint32_t rgb, std::uint8_t alpha) {
  return {Component(static_cast<std::uint8_t>((rgb >> 16) & 0xFF)), Component(static_cast<std::uint8_t>((rgb >> 8) & 0xFF)),
          Component(static_cast<std::uint8_t>(rgb & 0xFF)), Component(alpha)};
}

}  // namespace

std::string ColorMaterialName(std::int32_t color) { return "Color" + std::to_string(color); }

void CreateColorMaterials(scene::MaterialLibrary& materials) {
  // The order must ascend: a mixed colour looks up materials 0 to 16 and dereferences the result
  // unchecked, so those have to be made first. The highest, 512, gives m = 256 and so mixes 16
  // with 0.
  for (int n = 0; n < kColorMaterialCount; ++n) {
    scene::ColorRGBA color;
    const auto fixed = BuiltInColor(n);
    if (n >= 256 && !fixed) {
      // Dithered colours: the mean of two colours, read back from the materials already made.
      const int m = n - 256;
      // Example: 300 gives m = 44, so colours 2 and 12, and the mean of (0, 127, 51) and (255, 0,
      // 0) is (127.5, 63.5, 25.5) in byte terms. Ambient equals the plain colour here only because
      // the Plain finish scales it by 1; a smaller share in LookOf would darken every mixed
      // colour.
      const scene::ColorRGBA h = materials.Find(ColorMaterialName(m / 16))->Front.Ambient;
      const scene::ColorRGBA l = materials.Find(ColorMaterialName(m % 16))->Front.Ambient;
      color = {(h.Red + l.Red) / 2, (h.Green + l.Green) / 2, (h.Blue + l.Blue) / 2, 1.0f};
    } else {
      const ColorBytes bytes = fixed.value_or(kDarkGrey);
      color = {Component(bytes.Red), Component(bytes.Green), Component(bytes.Blue),
               Component(bytes.Alpha)};
    }
    scene::Material& material = materials.Add(ColorMaterialName(n));
    ApplyFinish(material, color, ColorFinish::Plain);
    material.Edge = kTableEdge;
  }
}

// Overwrites material by material and recomputes no mixtures: a mixed number the library lacks
// keeps the mean of the built-in colours, even if the library redefines the two it came from.
void ApplyLibraryColors(scene::MaterialLibrary& materials, const LibraryColors& colors) {
  for (const auto& [number, color] : colors) {
    // Negative numbers get no material.
    if (number < 0) continue;
    const std::string name = ColorMaterialName(number);
    scene::Material* material = materials.Find(name);
    if (!material) material = &materials.Add(name);
    ApplyFinish(*material, Rgba(color.Value, color.Alpha), color.Finish, color.Luminance);
    // The edge is opaque even when the colour itself is translucent.
    material->Edge = color.Edge ? Rgba(*color.Edge, kOpaque) : kTableEdge;
  }
}

// Clears the low 24 bits and compares what remains, so 0x2FF8000 passes while 0x3FF8000 and
// negative numbers fail.
bool IsDirectColor(std::int32_t color) { return (color & ~kDirectRgbMask) == kDirectColorTag; }

bool IsSolidColor(const LibraryColors& colors, std::int32_t color) {
  // A library entry decides alone, even for a number that is translucent in the built-in table or
  // has the form of a direct colour.
  if (const auto it = colors.find(color); it != colors.end()) {
    const LibraryColor& c = it->second;
    return c.Alpha == kOpaque && c.Finish == ColorFinish::Plain && c.Luminance == 0 && !c.Patterned;
  }
  if (IsDirectColor(color)) return true;
  const auto fixed = BuiltInColor(color);
  // 33 has alpha 110 and is not solid; 300 has no entry and is. Numbers outside the table
  // altogether count as solid too.
  return !fixed || fixed->Alpha == kOpaque;
}

RandomColors SolidRandomColors(LibraryColors colors) {
  RandomColors palette;
  // The closure owns the colours, moved in from the by-value parameter, so the palette does not
  // depend on the caller's copy staying alive.
  palette.Solid = [colors = std::move(colors)](std::int32_t color) { return IsSolidColor(colors, color); };
  return palette;
}

std::string ColorMaterialFor(scene::MaterialLibrary& materials, std::int32_t color) {
  std::string name = ColorMaterialName(color);
  // A material is added only for a direct colour not yet there, so one made earlier, by a previous
  // call or from the library, is kept. For other numbers the name is returned without checking
  // that a material exists.
  if (IsDirectColor(color) && !materials.Find(name)) {
    scene::Material& material = materials.Add(name);
    ApplyFinish(material, Rgba(static_cast<std::uint32_t>(color) & kDirectRgbMask, kOpaque), ColorFinish::Plain);
    material.Edge = kTableEdge;
  }
  return name;
}

}  // namespace pawnsmith
