#pragma once
// Colour values as the dialog stores them: a Windows colour value, red in the lowest byte, then
// green, then blue (0x00BBGGRR). A value with its high byte set names a system colour that the
// backend maps to the platform's own (only the normal text colour is used).
#include <cstdint>

namespace pawnsmith::ui {

using ColorRef = std::uint32_t;

constexpr ColorRef kColorBlack = 0x000000;
constexpr ColorRef kColorRed = 0x0000FF;
// The platform's normal window-text colour.
constexpr ColorRef kWindowTextColor = 0x80000008;

constexpr bool IsSystemColor(ColorRef c) { return (c & 0xFF000000u) != 0; }
constexpr ColorRef MakeColorRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ColorRef{red} | (ColorRef{green} << 8) | (ColorRef{blue} << 16);
}
constexpr std::uint8_t RedOf(ColorRef c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(ColorRef c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(ColorRef c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

}  // namespace pawnsmith::ui
