#pragma once
// The colours the LDraw library itself defines in LDConfig.ldr ("0 !COLOUR name CODE n VALUE
// #RRGGBB EDGE #RRGGBB|n [ALPHA a] [LUMINANCE l] [CHROME|PEARLESCENT|...]"). The pictures draw
// every number the library defines with its value, alpha and finish; the built-in colour table
// stands only for the numbers it lacks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith {

// How a colour's surface reflects: plain (solid or translucent) plastic, or one of the library's
// finishes. A MATERIAL (glitter, speckle, fabric, ...) is drawn as plain plastic of its value.
enum class ColorFinish { Plain, Chrome, Pearlescent, Metal, MatteMetallic, Rubber };

struct LibraryColor {
  std::uint32_t Value = 0;  // 0xRRGGBB
  std::optional<std::uint32_t> Edge;
  std::uint8_t Alpha = 255;
  std::uint8_t Luminance = 0;  // how much it glows, 0 to 255
  ColorFinish Finish = ColorFinish::Plain;
  bool Patterned = false;  // a MATERIAL over the value: glitter, speckle, fabric, ...
};

using LibraryColors = std::map<int, LibraryColor>;

// Reads the "!COLOUR" lines of LDConfig.ldr text. Lines it cannot read are skipped: the library
// file is someone else's, and one odd line must not cost the user every other colour. An edge
// given as a colour number takes that colour's value.
LibraryColors ParseLibraryColors(std::string_view text);

// LDConfig.ldr of the LDraw base folder (ending in "\" or empty); no colours when it is missing.
LibraryColors ReadLibraryColors(const std::string& ldrawFolder);

}  // namespace pawnsmith
