#pragma once
// A picture in memory, 8-bit RGB, top row first; and what the render command does with one:
// draw a scene into it offscreen, write it as PNG, write a label into it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/scene/Camera.h"
#include "toolkit/scene/Scene.h"
#include "toolkit/ui/Color.h"

namespace pawnsmith::app {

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

// The largest picture side the command draws (the offscreen buffer's limit lies above it).
inline constexpr int kMaxPictureSide = 4096;

// Draws with the preview's renderer into an offscreen buffer without any display. Without
// multisampling there, it draws `supersampling` times larger each way and averages down.
// Throws pawnsmith::Error when no offscreen context can be made.
Picture RenderOffscreen(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background,
                        int width, int height);

// Writes the picture as a PNG file; on failure the file that was there stays as it was and
// EInOutError names the file.
void WritePng(const std::string& path, const Picture& picture);

// Text in the built-in 5 x 7 font (digits, letters shown in capitals, ". - _ ( ) ,"; anything
// else as a small box), each glyph `scale` pixels per dot, with its top left at (x, y).
void DrawLabel(Picture& picture, int x, int y, std::string_view text, int scale, ui::ColorRef color);
// The label's width and height in pixels.
int LabelWidth(std::string_view text, int scale);
int LabelHeight(int scale);

}  // namespace pawnsmith::app
