#pragma once
// PNG encoding with a choice of how hard to compress: zlib's level and strategy and the PNG
// row filter. A figure on a plain background is mostly long runs of one colour, which the
// quickest choices compress nearly as well as the slowest.
#include <string>

#include "app/render/Picture.h"

namespace pawnsmith::app {

enum class PngRowFilter { None, Sub, Up, Adaptive };

struct PngCompression {
  int Level = 1;              // zlib's 0 (stored) to 9
  bool RunsOnly = true;       // zlib's run-length strategy: matches only at distance one
  PngRowFilter Filter = PngRowFilter::None;
};

// The choice pawnsmith render writes with: of the choices measured (render_benchmark's
// EncodePng), the quickest but storing the rows uncompressed, at about a fifth of the time of
// the adaptive filters for a file about twice as large (56 against 28 KB at 800 x 800).
inline constexpr PngCompression kRenderPng{};

// The picture as the bytes of a PNG file. Throws EInOutError, naming `what`, when libpng fails.
std::string EncodePng(const Picture& picture, PngCompression compression, const std::string& what);

}  // namespace pawnsmith::app
