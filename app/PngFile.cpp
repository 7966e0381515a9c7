// PNG files through libpng's simplified interface, written whole or not at all.
#include <png.h>

#include <cstdlib>
#include <memory>

#include "app/Picture.h"
#include "base/Errors.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith::app {

void WritePng(const std::string& path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width);
  image.height = static_cast<png_uint_32>(picture.Height);
  image.format = PNG_FORMAT_RGB;
  // Quicker compression for a slightly larger file: a picture is written once and soon looked at.
  image.flags = PNG_IMAGE_FLAG_FAST;
  const png_int_32 stride = picture.Width * 3;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.Rgb.data(), stride, nullptr))
    throw EInOutError("The picture for " + path + " could not be encoded as PNG: " + image.message);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.Rgb.data(), stride, nullptr))
    throw EInOutError("The picture for " + path + " could not be encoded as PNG: " + image.message);
  bytes.resize(size);
  platform::ReplaceFileContents(path, bytes);
}

}  // namespace pawnsmith::app
