// A picture's rows deflated in bands side by side, joined into one zlib stream (PngBands.h).
#include "app/render/PngBands.h"

#include <zlib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace pawnsmith::app {

namespace {

constexpr int kBands = 4;
// Fewer rows than this a band, and starting its thread costs more than it saves.
constexpr int kLeastRowsPerBand = 64;
constexpr int kBytesPerPixel = 3;
constexpr int kRawDeflate = -15;  // window bits: deflate blocks without zlib's header or checksum
constexpr int kMemoryLevel = 8;   // zlib's default
constexpr std::size_t kFirstOutput = 16 * 1024;  // a band's output to start with; it doubles as it fills
constexpr unsigned char kHeader[] = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
const Bytef kNoFilter = 0;

struct Band {
  std::string Out;
  uLong Adler = adler32(0, nullptr, 0);
  uLong Length = 0;
  bool Done = false;
};

// Deflates the bytes into the band's output, which grows as it fills: a picture's band mostly
// compresses to a few kilobytes, and room for the worst case (more than its raw size) was a
// megabyte and more of memory to clear for each picture.
bool DeflateInto(z_stream& z, Band& band, const Bytef* data, uInt size, int flush) {
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = size;
  for (;;) {
    if (z.avail_out == 0) {
      const std::size_t used = band.Out.size();
      band.Out.resize(used * 2);
      z.next_out = reinterpret_cast<Bytef*>(band.Out.data() + used);
      z.avail_out = static_cast<uInt>(band.Out.size() - used);
    }
    const int result = deflate(&z, flush);
    if (result == Z_STREAM_ERROR) return false;
    // Done once the input is taken and, but for Z_NO_FLUSH, all of it is written out.
    if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0) return true;
    if (z.avail_out != 0 && result == Z_BUF_ERROR) return false;  // no progress possible
  }
}

void DeflateBand(const Picture& picture, int first, int last, bool final, int level, bool runsOnly, Band& band) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, kRawDeflate, kMemoryLevel, runsOnly ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
    return;
  const uInt stride = static_cast<uInt>(picture.Width) * kBytesPerPixel;
  band.Length = static_cast<uLong>(last - first) * (stride + 1);
  band.Out.resize(kFirstOutput);
  z.next_out = reinterpret_cast<Bytef*>(band.Out.data());
  z.avail_out = static_cast<uInt>(band.Out.size());
  bool ok = true;
  for (int y = first; ok && y < last; ++y) {
    const Bytef* row = picture.At(0, y);
    band.Adler = adler32(adler32(band.Adler, &kNoFilter, 1), row, stride);
    ok = DeflateInto(z, band, &kNoFilter, 1, Z_NO_FLUSH) &&
         DeflateInto(z, band, row, stride, y + 1 < last ? Z_NO_FLUSH : final ? Z_FINISH : Z_SYNC_FLUSH);
  }
  band.Out.resize(band.Out.size() - z.avail_out);
  band.Done = ok;
  deflateEnd(&z);
}

}  // namespace

std::optional<std::string> DeflateRowsInBands(const Picture& picture, int level, bool runsOnly) {
  const int count = std::max(1, std::min(kBands, picture.Height / kLeastRowsPerBand));
  std::vector<Band> bands(count);
  const auto start = [&](int band) { return picture.Height * band / count; };
  std::vector<std::thread> threads;
  for (int i = 1; i < count; ++i)
    threads.emplace_back(DeflateBand, std::cref(picture), start(i), start(i + 1), i + 1 == count, level, runsOnly,
                         std::ref(bands[i]));
  DeflateBand(picture, 0, start(1), count == 1, level, runsOnly, bands[0]);
  for (std::thread& thread : threads) thread.join();

  std::string stream(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
  uLong adler = adler32(0, nullptr, 0);
  for (const Band& band : bands) {
    if (!band.Done) return std::nullopt;
    stream += band.Out;
    adler = adler32_combine(adler, band.Adler, static_cast<z_off_t>(band.Length));
  }
  for (int shift = 24; shift >= 0; shift -= 8) stream += static_cast<char>((adler >> shift) & 0xFF);
  return stream;
}

}  // namespace pawnsmith::app
