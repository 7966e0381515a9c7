#pragma once
// What a list picture on disk is made from, as a key: the part file's path, size and
// modification time, the stamp of the library's parts.lst (which changes with every library
// update, and so stands for the files the part references), the stamp of its LDConfig.ldr (whose
// colours the picture is drawn in), the colour and the picture size.
// Any change of these gives a new key and so a new file; equal inputs give the same one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/Files.h"

namespace pawnsmith {

struct ThumbnailSource {
  files::StampedFile Part;
  std::optional<files::FileStamp> PartsList;  // nothing when the library has no parts.lst
  std::int32_t Color = 16;
  int Width = 0;
  int Height = 0;
  std::optional<files::FileStamp> Colours;  // LDConfig.ldr's; nothing when the library has none
};

std::string ThumbnailKeyText(const ThumbnailSource& source);

// The cache file's name for a key: 16 hexadecimal digits of its 64-bit FNV-1a hash, ".png".
std::string ThumbnailFileName(std::string_view keyText);

}  // namespace pawnsmith
