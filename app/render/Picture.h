#pragma once
// What the render command does with a picture (scene/offscreen/Picture.h) beside drawing it:
// write it as PNG, write a label into it; and how large it may be.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene/offscreen/Picture.h"
#include "toolkit/ui/Color.h"

namespace pawnsmith::app {

using offscreen::Picture;

// The largest picture side the command draws (the offscreen buffer's limit lies above it).
inline constexpr int kMaxPictureSide = 4096;

// Writes the picture as a PNG file; on failure the file that was there stays as it was and
// EInOutError names the file.
void WritePng(const std::string& path, const Picture& picture);

// Text in the built-in 5 x 7 font (digits, letters shown in capitals, ". - _ ( ) ,"; anything
// else as a small box), each glyph `scale` pixels per dot, with its top left at (x, y).
void DrawLabel(Picture& picture, int x, int y, std::string_view text, int scale, ui::ColorRef color);
// The label's width and height in pixels.
int LabelWidth(std::string_view text, int scale);
int LabelHeight(int scale);
// How many characters of the font a line of `width` pixels holds at the scale (0 when none).
int LabelCharactersWithin(int width, int scale);

}  // namespace pawnsmith::app
