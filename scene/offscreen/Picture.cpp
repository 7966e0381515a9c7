// A picture filled with one colour, and one pasted into another.
#include "scene/offscreen/Picture.h"

#include <algorithm>

namespace pawnsmith::offscreen {

namespace {
// Lays a picture's pixels out in one packed block and copies them pixel by pixel between pictures,
// so that RGB and RGBA ones can be mixed.
constexpr std::uint8_t kOpaque = 255;
}  // namespace

Picture::Picture(int width, int height, ui::ColorRef fill, bool transparent)
    : Width(width), Height(height), HasAlpha(transparent) {
  Rgb.resize(static_cast<std::size_t>(width) * height * Channels());
  // Resizing has already zeroed the bytes, which is what a clear pixel is; the fill colour goes
  // unused.
  if (transparent) return;
  for (std::size_t i = 0; i < Rgb.size(); i += kRgbChannels) {
    Rgb[i] = ui::RedOf(fill);
    Rgb[i + 1] = ui::GreenOf(fill);
    Rgb[i + 2] = ui::BlueOf(fill);
  }
}

void Picture::Paste(const Picture& other, int x, int y) {
  // A negative position skips the rows that fall outside: with y = -3 the copy starts at the
  // other's row 3.
  for (int row = std::max(0, -y); row < other.Height && y + row < Height; ++row)
    for (int column = std::max(0, -x); column < other.Width && x + column < Width; ++column) {
      const std::uint8_t* from = other.At(column, row);
      std::uint8_t* to = At(x + column, y + row);
      std::copy_n(from, kRgbChannels, to);
      if (HasAlpha) to[kRgbChannels] = other.HasAlpha ? from[kRgbChannels] : kOpaque;
    }
}

}  // namespace pawnsmith::offscreen
