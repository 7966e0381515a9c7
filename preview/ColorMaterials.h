#pragma once
// The preview's colour materials, named "Color" + number. The library's own colours come first:
// every number LDConfig.ldr defines is drawn with its value, alpha and finish (beyond 512 too);
// the table built into the plug-in (one material for each number 0 to 512) stands for the
// numbers the library lacks, or for all of them without LDConfig.ldr. A direct colour
// (0x2RRGGBB) is drawn as it is given. The names in MiniPart.ini are only labels.
#include <cstdint>
#include <string>

#include "compose/editor/RandomFigure.h"
#include "ldraw/LibraryColors.h"
#include "scene/MaterialLibrary.h"

namespace pawnsmith {

inline constexpr int kColorMaterialCount = 513;

std::string ColorMaterialName(std::int32_t color);

// Replaces the materials "Color0" to "Color512" with the built-in colours, in ascending
// order; a mixed colour (256 to 512) is the mean of the two materials it is made of. Each is
// plain plastic (ApplyFinish).
void CreateColorMaterials(scene::MaterialLibrary& materials);

// Over materials made by CreateColorMaterials: every number the library defines takes the
// library's value, alpha and finish, a material being added for a number beyond the table; every
// material's edge colour becomes the library's edge, else the colour of material 24.
void ApplyLibraryColors(scene::MaterialLibrary& materials, const LibraryColors& colors);

// The front and back faces of a material in that colour (alpha included) and finish: how much of
// the light it reflects as highlight, how sharp the highlight is, and its glow.
void ApplyFinish(scene::Material& material, const scene::ColorRGBA& color, ColorFinish finish,
                 std::uint8_t luminance = 0);

// Whether the number is a direct colour, 0x2RRGGBB.
bool IsDirectColor(std::int32_t color);

// Whether the colour is drawn as solid plastic: opaque, without a finish (chrome, pearl, metal,
// rubber), a glow or a pattern (glitter, speckle), by the library's colours where they define it
// and else by the built-in table. A direct colour is solid.
bool IsSolidColor(const LibraryColors& colors, std::int32_t color);

// What a random figure takes by default: the colours IsSolidColor finds solid by these.
RandomColors SolidRandomColors(LibraryColors colors);

// The name of the material that draws the colour, the material of a direct colour being added
// on first use.
std::string ColorMaterialFor(scene::MaterialLibrary& materials, std::int32_t color);

}  // namespace pawnsmith
