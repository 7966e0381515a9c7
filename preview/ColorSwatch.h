#pragma once
// A colour list's picture of a colour: a small patch of the colour as its number defines it
// (a translucent one as it lies over white), framed in dark grey.
#include "scene/MaterialLibrary.h"
#include "toolkit/ui/Thumbnail.h"

namespace pawnsmith {

inline constexpr int kSwatchWidth = 20;
inline constexpr int kSwatchHeight = 13;

ui::Thumbnail ColorSwatch(const scene::Material& material, int width = kSwatchWidth, int height = kSwatchHeight);

}  // namespace pawnsmith
