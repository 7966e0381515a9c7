/*
 * Turns thumbnails into PNG bytes and back by giving GDI+ an in-memory COM stream where a file
 * would otherwise be. Encoding reorders the pixels, wraps them in a bitmap, saves that into the
 * stream and reads the stream out; decoding goes from stream to bitmap to pixels. A failed encode
 * throws, while bytes that cannot be decoded give an empty result. The stream and the bitmap sit
 * in scope-bound wrappers, so early returns and exceptions release them too.
 */
#include "toolkit/win32/GdiplusPng.h"

#include <cstring>
#include <vector>

#include "base/Errors.h"
#include "toolkit/win32/Win32Api.h"

#include <objidl.h>
#include <gdiplus.h>

namespace pawnsmith::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr int kChannels = 4;
constexpr const wchar_t* kPngMimeType = L"image/png";

// A COM stream over memory, released at the end of the scope.
class MemoryStream {
public:
  // With a null handle the stream allocates its own memory, and TRUE frees it with the last
  // release. A failed creation leaves a null pointer, which Write and ReadAll do not test: check
  // Get() first.
  MemoryStream() {
    if (CreateStreamOnHGlobal(nullptr, TRUE, &stream_) != S_OK) stream_ = nullptr;
  }
  ~MemoryStream() {
    if (stream_) stream_->Release();
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  IStream* Get() const { return stream_; }

  bool Write(std::string_view bytes) const {
    ULONG written = 0;
    if (stream_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written) != S_OK || written != bytes.size())
      return false;
    // Writing leaves the position behind the last byte; without the rewind a reader would start at
    // the end and find nothing.
    LARGE_INTEGER start{};
    return stream_->Seek(start, STREAM_SEEK_SET, nullptr) == S_OK;
  }
  std::optional<std::string> ReadAll() const {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    // The seek to the end yields the size, the second one goes back so that Read starts at the
    // first byte.
    if (stream_->Seek(zero, STREAM_SEEK_END, &end) != S_OK || stream_->Seek(zero, STREAM_SEEK_SET, nullptr) != S_OK)
      return std::nullopt;
    std::string bytes(static_cast<std::size_t>(end.QuadPart), '\0');
    ULONG read = 0;
    if (stream_->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read) != S_OK || read != bytes.size())
      return std::nullopt;
    return bytes;
  }

private:
  IStream* stream_ = nullptr;
};

class Bitmap {
public:
  Bitmap() = default;
  ~Bitmap() {
    if (bitmap_) gp::GdipDisposeImage(bitmap_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  Gdiplus::GpBitmap** Out() { return &bitmap_; }
  Gdiplus::GpBitmap* Get() const { return bitmap_; }

private:
  Gdiplus::GpBitmap* bitmap_ = nullptr;
};

std::optional<CLSID> PngEncoder() {
  UINT count = 0, size = 0;
  if (gp::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return std::nullopt;
  // The size in bytes exceeds count structures, because the strings they point to, MimeType among
  // them, lie in the same block. The class identifier is returned by value and so outlives it.
  std::vector<unsigned char> memory(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(memory.data());
  if (gp::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return std::nullopt;
  for (UINT i = 0; i < count; ++i)
    if (codecs[i].MimeType && std::wcscmp(codecs[i].MimeType, kPngMimeType) == 0) return codecs[i].Clsid;
  return std::nullopt;
}

}  // namespace

GdiplusPng::GdiplusPng() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  const Gdiplus::Status status = Gdiplus::GdiplusStartup(&token, &input, nullptr);
  if (status != Gdiplus::Ok) throw Error("GDI+ did not start (status " + std::to_string(status) + ")");
  // Reached only after a successful start. When the constructor throws, the destructor does not
  // run, so each shutdown matches a start.
  token_ = token;
}

GdiplusPng::~GdiplusPng() { Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(token_)); }

std::string GdiplusPng::Encode(const ui::Thumbnail& picture) const {
  // GDI+'s 32-bit ARGB lies in memory as blue, green, red, alpha.
  std::vector<BYTE> bgra(picture.Rgba.size());
  for (std::size_t i = 0; i + 3 < bgra.size(); i += kChannels) {
    bgra[i] = picture.Rgba[i + 2];
    bgra[i + 1] = picture.Rgba[i + 1];
    bgra[i + 2] = picture.Rgba[i];
    bgra[i + 3] = picture.Rgba[i + 3];
  }
  const std::optional<CLSID> encoder = PngEncoder();
  if (!encoder) throw Error("A list picture cannot be written: GDI+ offers no PNG encoder");
  // The bitmap uses the pixels in bgra in place, without a copy. That vector is declared earlier
  // and so is destroyed after the bitmap.
  Bitmap bitmap;
  MemoryStream stream;
  // The positive stride, width times 4, marks the first row as the top one. The stream is tested
  // before the save uses it.
  if (gp::GdipCreateBitmapFromScan0(picture.Width, picture.Height, picture.Width * kChannels, PixelFormat32bppARGB,
                                    bgra.data(), bitmap.Out()) != Gdiplus::Ok ||
      !stream.Get() || gp::GdipSaveImageToStream(bitmap.Get(), stream.Get(), &*encoder, nullptr) != Gdiplus::Ok)
    throw Error("A list picture could not be written as PNG");
  auto bytes = stream.ReadAll();
  if (!bytes) throw Error("A list picture could not be written as PNG");
  return std::move(*bytes);
}

std::optional<ui::Thumbnail> GdiplusPng::Decode(std::string_view bytes) const {
  // GDI+ reads other formats too; the cache holds PNG alone.
  if (bytes.substr(0, kPngSignature.size()) != kPngSignature) return std::nullopt;
  // Declared before the bitmap so that it is released after it: GDI+ may go on reading from the
  // stream while the bitmap lives.
  MemoryStream stream;
  if (!stream.Get() || !stream.Write(bytes)) return std::nullopt;
  Bitmap bitmap;
  if (gp::GdipCreateBitmapFromStream(stream.Get(), bitmap.Out()) != Gdiplus::Ok) return std::nullopt;
  UINT width = 0, height = 0;
  auto* image = reinterpret_cast<Gdiplus::GpImage*>(bitmap.Get());
  if (gp::GdipGetImageWidth(image, &width) != Gdiplus::Ok || gp::GdipGetImageHeight(image, &height) != Gdiplus::Ok ||
      width == 0 || height == 0)
    return std::nullopt;
  const Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  Gdiplus::BitmapData data{};
  // Asking for 32-bit ARGB makes GDI+ convert palette, grey and 24-bit pictures, so the loop below
  // handles a single layout.
  if (gp::GdipBitmapLockBits(bitmap.Get(), &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
      Gdiplus::Ok)
    return std::nullopt;
  ui::Thumbnail picture;
  picture.Width = static_cast<int>(width);
  picture.Height = static_cast<int>(height);
  picture.Rgba.resize(static_cast<std::size_t>(width) * height * kChannels);
  for (UINT y = 0; y < height; ++y) {
    // Source rows are Stride bytes apart, a signed distance, while the target is packed: at width
    // 3, row 2 starts at byte 24 of Rgba.
    const auto* row = static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    std::uint8_t* to = picture.Rgba.data() + static_cast<std::size_t>(y) * width * kChannels;
    for (UINT x = 0; x < width; ++x, row += kChannels, to += kChannels) {
      to[0] = row[2];
      to[1] = row[1];
      to[2] = row[0];
      to[3] = row[3];
    }
  }
  gp::GdipBitmapUnlockBits(bitmap.Get(), &data);
  return picture;
}

}  // namespace pawnsmith::win32
