#pragma once
// The colours the LDraw library itself defines in LDConfig.ldr ("0 !COLOUR name CODE n VALUE
// #RRGGBB EDGE #RRGGBB|n [ALPHA a] ..."), and how they fill in the preview's colour materials:
// the built-in table gives every number it does not name a dark-grey default, which shows the
// library's modern colours (Light Bluish Grey 71, Reddish Brown 70, ...) as black. Those
// numbers take the library's value and alpha; every colour's edge lines take the library's edge
// colour where it has one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith {

namespace scene {
class MaterialLibrary;
}

struct LibraryColor {
  std::uint32_t Value = 0;  // 0xRRGGBB
  std::optional<std::uint32_t> Edge;
  std::uint8_t Alpha = 255;
};

using LibraryColors = std::map<int, LibraryColor>;

// Reads the "!COLOUR" lines of LDConfig.ldr text. Lines it cannot read are skipped: the library
// file is someone else's, and one odd line must not cost the user every other colour. An edge
// given as a colour number takes that colour's value.
LibraryColors ParseLibraryColors(std::string_view text);

// LDConfig.ldr of the LDraw base folder (ending in "\" or empty); no colours when it is missing.
LibraryColors ReadLibraryColors(const std::string& ldrawFolder);

// Whether the built-in table leaves colour n at its dark-grey default (and so the library's
// value applies).
bool IsTableDefaultColor(int n);

// Over materials made by CreateColorMaterials: the table's default numbers take the library's
// value and alpha; every material's edge colour becomes the library's edge, else stays as
// CreateColorMaterials made it.
void ApplyLibraryColors(scene::MaterialLibrary& materials, const LibraryColors& colors);

}  // namespace pawnsmith
