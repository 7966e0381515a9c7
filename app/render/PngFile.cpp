// PNG files through libpng, encoded in memory and written whole or not at all.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <optional>

#include "app/render/PngBands.h"
#include "app/render/PngEncoding.h"
#include "base/Errors.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith::app {

namespace {

constexpr int kBitDepth = 8;

int FilterFlags(PngRowFilter filter) {
  switch (filter) {
    case PngRowFilter::None: return PNG_FILTER_NONE;
    case PngRowFilter::Sub: return PNG_FILTER_SUB;
    case PngRowFilter::Up: return PNG_FILTER_UP;
    case PngRowFilter::Paeth: return PNG_FILTER_PAETH;
    case PngRowFilter::Adaptive: return PNG_ALL_FILTERS;
  }
  return PNG_ALL_FILTERS;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// libpng reports its errors by longjmp; its message is kept for the exception thrown after.
void KeepMessage(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// Only plain C objects live in this frame, so that the longjmp out of libpng skips no
// destructor; false with `message` set when libpng failed. With `rows`, the rows' zlib stream
// made before, libpng writes it as it stands, else it compresses the rows itself.
bool Encode(const Picture& picture, PngCompression compression, const std::string* rows, std::string& bytes,
            std::string& message) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, KeepMessage, nullptr);
  if (!png) {
    message = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    if (message.empty()) message = "out of memory";
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
  png_set_compression_level(png, compression.Level);
  png_set_compression_strategy(png, compression.RunsOnly ? Z_RLE : Z_DEFAULT_STRATEGY);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFlags(compression.Filter));
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height),
               kBitDepth, picture.HasAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  if (rows) {
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), reinterpret_cast<png_const_bytep>(rows->data()),
                    rows->size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  } else {
    const std::size_t stride = static_cast<std::size_t>(picture.Width) * picture.Channels();
    for (int y = 0; y < picture.Height; ++y) png_write_row(png, picture.Rgb.data() + y * stride);
    png_write_end(png, info);
  }
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string EncodePng(const Picture& picture, PngCompression compression, const std::string& what) {
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Rgb.size() != static_cast<std::size_t>(picture.Width) * picture.Height * picture.Channels())
    throw EInOutError("The picture for " + what + " could not be encoded as PNG: it has no pixels");
  std::string bytes, message;
  // A picture compresses to well under its raw size; the room saves growing the string.
  bytes.reserve(picture.Rgb.size() / 4);
  // The rows are filtered and compressed in bands side by side.
  std::optional<std::string> rows = DeflateRowsInBands(picture, compression);
  if (!Encode(picture, compression, rows ? &*rows : nullptr, bytes, message))
    throw EInOutError("The picture for " + what + " could not be encoded as PNG: " + message);
  return bytes;
}

void WritePng(const std::string& path, const Picture& picture) {
  platform::ReplaceFileContents(path, EncodePng(picture, kRenderPng, path));
}

}  // namespace pawnsmith::app
