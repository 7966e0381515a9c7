#pragma once
// PNG for the list pictures through GDI+, which every Windows since XP ships: an 8-bit RGBA
// picture written as PNG, and a PNG read back. GDI+ starts with the first codec object and stops
// with the last.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/ui/Thumbnail.h"

namespace pawnsmith::win32 {

class GdiplusPng {
public:
  // Throws pawnsmith::Error when GDI+ does not start.
  GdiplusPng();
  ~GdiplusPng();
  GdiplusPng(const GdiplusPng&) = delete;
  GdiplusPng& operator=(const GdiplusPng&) = delete;

  // Throws pawnsmith::Error when the picture cannot be written.
  std::string Encode(const ui::Thumbnail& picture) const;
  // Nothing unless the bytes are a PNG picture.
  std::optional<ui::Thumbnail> Decode(std::string_view bytes) const;

private:
  unsigned long long token_ = 0;  // GDI+'s ULONG_PTR
};

}  // namespace pawnsmith::win32
