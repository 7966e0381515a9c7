#pragma once
// A picture in memory, 8-bit RGB or RGBA, top row first: what the OSMesa canvas draws, and what a
// picture made of several (a sheet of parts) is pasted together in. An RGBA picture's alpha is
// straight (its colours are not multiplied by it); its clear pixels are all zero.
#include <cstdint>
#include <vector>

#include "toolkit/ui/Color.h"

namespace pawnsmith::offscreen {

inline constexpr int kRgbChannels = 3;
inline constexpr int kRgbaChannels = 4;

struct Picture {
  int Width = 0;
  int Height = 0;
  bool HasAlpha = false;
  std::vector<std::uint8_t> Rgb;  // Width * Height * Channels()

  Picture() = default;
  // Filled with the colour; a transparent picture has an alpha channel and is clear.
  Picture(int width, int height, ui::ColorRef fill, bool transparent = false);
  int Channels() const { return HasAlpha ? kRgbaChannels : kRgbChannels; }
  std::uint8_t* At(int x, int y) { return &Rgb[(static_cast<std::size_t>(y) * Width + x) * Channels()]; }
  const std::uint8_t* At(int x, int y) const { return &Rgb[(static_cast<std::size_t>(y) * Width + x) * Channels()]; }
  // Copies other in with its top left corner at (x, y), clipped to this picture; a pixel without
  // alpha comes in opaque.
  void Paste(const Picture& other, int x, int y);
};

}  // namespace pawnsmith::offscreen
