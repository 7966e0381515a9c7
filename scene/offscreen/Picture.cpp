// A picture filled with one colour, and one pasted into another.
#include "scene/offscreen/Picture.h"

#include <algorithm>

namespace pawnsmith::offscreen {

Picture::Picture(int width, int height, ui::ColorRef fill) : Width(width), Height(height) {
  Rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < Rgb.size(); i += 3) {
    Rgb[i] = ui::RedOf(fill);
    Rgb[i + 1] = ui::GreenOf(fill);
    Rgb[i + 2] = ui::BlueOf(fill);
  }
}

void Picture::Paste(const Picture& other, int x, int y) {
  for (int row = std::max(0, -y); row < other.Height && y + row < Height; ++row)
    for (int column = std::max(0, -x); column < other.Width && x + column < Width; ++column)
      std::copy_n(other.At(column, row), 3, At(x + column, y + row));
}

}  // namespace pawnsmith::offscreen
