#pragma once
// The preview's colour materials: one per LDraw colour number 0 to 512, named "Color" + number,
// with the colour values built into the plug-in (the names in MiniPart.ini are only labels).
#include <cstdint>
#include <string>

#include "ldraw/LibraryColors.h"

namespace pawnsmith {

namespace scene {
class MaterialLibrary;
}

inline constexpr int kColorMaterialCount = 513;

std::string ColorMaterialName(std::int32_t color);

// Replaces the materials "Color0" to "Color512" with the built-in colours, in ascending
// order; a mixed colour (256 to 512) is the mean of the two materials it is made of.
void CreateColorMaterials(scene::MaterialLibrary& materials);

// Over materials made by CreateColorMaterials: the table's default numbers take the library's
// value and alpha; every material's edge colour becomes the library's edge, else the colour of
// material 24.
void ApplyLibraryColors(scene::MaterialLibrary& materials, const LibraryColors& colors);

}  // namespace pawnsmith
