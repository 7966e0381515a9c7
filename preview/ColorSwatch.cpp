// A colour's swatch for the colour lists.
#include "preview/ColorSwatch.h"

#include <cmath>

namespace pawnsmith {

namespace {

constexpr std::uint8_t kFrame = 64;
constexpr std::uint8_t kOpaque = 255;
constexpr float kByte = 255;

// Blends the component over a white ground: component 0 at alpha 110/255 gives 145. Rounding keeps
// a float result just under a whole number from dropping by one.
std::uint8_t OverWhite(float component, float alpha) {
  return static_cast<std::uint8_t>(std::lround((component * alpha + (1 - alpha)) * kByte));
}

}  // namespace

ui::Thumbnail ColorSwatch(const scene::Material& material, int width, int height) {
  ui::Thumbnail swatch{width, height, {}};
  const scene::ColorRGBA& c = material.Color;
  const std::uint8_t fill[] = {OverWhite(c.Red, c.Alpha), OverWhite(c.Green, c.Alpha), OverWhite(c.Blue, c.Alpha)};
  // Four bytes a pixel, row by row; the cast comes first so that the product is not computed in
  // int.
  swatch.Rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // A width or height of 2 or less leaves only frame, with no fill showing.
      const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      for (int k = 0; k < 3; ++k) swatch.Rgba.push_back(edge ? kFrame : fill[k]);
      swatch.Rgba.push_back(kOpaque);
    }
  return swatch;
}

}  // namespace pawnsmith
