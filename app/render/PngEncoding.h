#pragma once
// PNG encoding with a choice of how hard to compress: zlib's level and strategy and the PNG
// row filter (one for every row, or for each row the one that promises the least).
#include <string>

#include "app/render/Picture.h"

namespace pawnsmith::app {

enum class PngRowFilter { None, Sub, Up, Paeth, Adaptive };

struct PngCompression {
  int Level = 1;              // zlib's 0 (stored) to 9
  bool RunsOnly = false;      // zlib's run-length strategy: matches only at distance one
  PngRowFilter Filter = PngRowFilter::None;
};

// The choice pawnsmith render writes with (render_benchmark's EncodePng measures each): zlib's
// default strategy finds the background's repeats of three bytes, which the run-length strategy,
// matching only runs of one byte, misses on any background that is not grey (790 against 103 KB
// for the default figure at 800 x 800 on the shipped light blue, at level 1); the Up filter turns
// the shading's slow changes from row to row into small numbers, and level 5 finds their
// repeats: 60 KB in about 2 ms on four threads, where level 1 unfiltered took 1 ms for 103 KB and
// level 6 with the filter chosen row by row 4.6 ms for 57 KB.
inline constexpr PngCompression kRenderPng{5, false, PngRowFilter::Up};

// The picture (RGB, or RGBA with an alpha channel) as the bytes of a PNG file. Throws
// EInOutError, naming `what`, when libpng fails.
std::string EncodePng(const Picture& picture, PngCompression compression, const std::string& what);

}  // namespace pawnsmith::app
