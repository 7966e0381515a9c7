// The key of a list picture on disk, and its file name.
#include "preview/ThumbnailKey.h"

#include <cstdio>

namespace pawnsmith {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// Bumped when the pictures are drawn differently, so that old files are not shown.
constexpr int kPictureVersion = 2;

void AddStamp(std::string& text, const files::FileStamp& stamp) {
  text += std::to_string(stamp.Size) + " " + std::to_string(stamp.Modified) + "\n";
}

}  // namespace

std::string ThumbnailKeyText(const ThumbnailSource& source) {
  std::string text = "v" + std::to_string(kPictureVersion) + "\n" + source.Part.Path + "\n";
  AddStamp(text, source.Part.Stamp);
  if (source.PartsList)
    AddStamp(text, *source.PartsList);
  else
    text += "-\n";
  text += std::to_string(source.Color) + " " + std::to_string(source.Width) + "x" + std::to_string(source.Height);
  // Added at the end, so that a library without LDConfig.ldr keeps the keys it had.
  if (source.Colours) {
    text += "\ncolours ";
    AddStamp(text, *source.Colours);
  }
  return text;
}

std::string ThumbnailFileName(std::string_view keyText) {
  std::uint64_t hash = kFnvOffset;
  for (const char c : keyText) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  char name[24];
  std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace pawnsmith
