#pragma once
// The colours the LDraw library itself defines in LDConfig.ldr ("0 !COLOUR name CODE n VALUE
// #RRGGBB EDGE #RRGGBB|n [ALPHA a] ..."). The built-in colour table gives every number it does
// not name a dark-grey default, which would show the library's modern colours (Light Bluish
// Grey 71, Reddish Brown 70, ...) as black; the preview's materials take those from here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith {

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

}  // namespace pawnsmith
