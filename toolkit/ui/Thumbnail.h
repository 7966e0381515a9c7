#pragma once
// A small picture in memory for a list entry: 8-bit RGBA, top row first, and the state an entry's
// picture is in while it is being made.
#include <cstdint>
#include <vector>

namespace pawnsmith::ui {

struct Thumbnail {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // Width * Height * 4
  bool operator==(const Thumbnail&) const = default;
};

// None: the entry shows no picture and none is coming. Pending: one is on its way (a backend
// may show a placeholder). Ready: the picture is there.
enum class PictureState { None, Pending, Ready };

}  // namespace pawnsmith::ui
