#pragma once
// A picture in memory, 8-bit RGB, top row first: what the OSMesa canvas draws, and what a
// picture made of several (a sheet of parts) is pasted together in.
#include <cstdint>
#include <vector>

#include "toolkit/ui/Color.h"

namespace pawnsmith::offscreen {

struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;  // Width * Height * 3

  Picture() = default;
  Picture(int width, int height, ui::ColorRef fill);
  std::uint8_t* At(int x, int y) { return &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3]; }
  const std::uint8_t* At(int x, int y) const { return &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3]; }
  // Copies other in with its top left corner at (x, y), clipped to this picture.
  void Paste(const Picture& other, int x, int y);
};

}  // namespace pawnsmith::offscreen
