// A picture's rows deflated in bands side by side, joined into one zlib stream (PngBands.h).
#include "app/PngBands.h"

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
constexpr std::size_t kFlushRoom = 16;  // a sync flush's empty block, beyond deflateBound
constexpr unsigned char kHeader[] = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
// PNG puts a filter type byte before each row; 0 leaves the row's bytes as they are.
const Bytef kNoFilter = 0;

// One thread's result. Done stays false until the whole band is deflated, so an early return
// counts as failure.
struct Band {
  std::string Out;
  uLong Adler = adler32(0, nullptr, 0);
  uLong Length = 0;
  bool Done = false;
};

bool DeflateAll(z_stream& z, const Bytef* data, uInt size, int flush) {
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = size;
  const int result = deflate(&z, flush);
  // Consumed input is not enough when finishing: only Z_STREAM_END shows that the closing block
  // was written out.
  return z.avail_in == 0 && (result == Z_OK || result == Z_STREAM_END) && (flush != Z_FINISH || result == Z_STREAM_END);
}

void DeflateBand(const Picture& picture, int first, int last, bool final, int level, bool runsOnly, Band& band) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, kRawDeflate, kMemoryLevel, runsOnly ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
    return;
  const uInt stride = static_cast<uInt>(picture.Width) * kBytesPerPixel;
  // Counts uncompressed bytes, filter bytes included: a row 800 pixels wide gives 2401.
  band.Length = static_cast<uLong>(last - first) * (stride + 1);
  band.Out.resize(deflateBound(&z, band.Length) + kFlushRoom);
  z.next_out = reinterpret_cast<Bytef*>(band.Out.data());
  z.avail_out = static_cast<uInt>(band.Out.size());
  bool ok = true;
  for (int y = first; ok && y < last; ++y) {
    const Bytef* row = picture.At(0, y);
    // Raw deflate keeps no checksum, so it is taken here over the same bytes in the same order.
    band.Adler = adler32(adler32(band.Adler, &kNoFilter, 1), row, stride);
    // A band's last row ends in a sync flush, which stops on a byte boundary without marking the
    // stream's end, so the next band can be appended; only the final band finishes.
    ok = DeflateAll(z, &kNoFilter, 1, Z_NO_FLUSH) &&
         DeflateAll(z, row, stride, y + 1 < last ? Z_NO_FLUSH : final ? Z_FINISH : Z_SYNC_FLUSH);
  }
  band.Out.resize(band.Out.size() - z.avail_out);
  band.Done = ok;
  deflateEnd(&z);
}

}  // namespace

std::optional<std::string> DeflateRowsInBands(const Picture& picture, int level, bool runsOnly) {
  // A height of 800 gives 4 bands, 150 gives 2, and 40 gives 0, raised to 1.
  const int count = std::max(1, std::min(kBands, picture.Height / kLeastRowsPerBand));
  std::vector<Band> bands(count);
  // Rounds down, yet bands meet without gaps: 303 rows in 4 bands start at 0, 75, 151 and 227.
  const auto start = [&](int band) { return picture.Height * band / count; };
  std::vector<std::thread> threads;
  for (int i = 1; i < count; ++i)
    threads.emplace_back(DeflateBand, std::cref(picture), start(i), start(i + 1), i + 1 == count, level, runsOnly,
                         std::ref(bands[i]));
  DeflateBand(picture, 0, start(1), count == 1, level, runsOnly, bands[0]);
  // Done, Out and Adler may be read only after the joins.
  for (std::thread& thread : threads) thread.join();

  std::string stream(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
  uLong adler = adler32(0, nullptr, 0);
  for (const Band& band : bands) {
    if (!band.Done) return std::nullopt;
    stream += band.Out;
    // Combining needs the second part's uncompressed length and must follow row order.
    adler = adler32_combine(adler, band.Adler, static_cast<z_off_t>(band.Length));
  }
  // The zlib trailer holds the checksum with its highest byte first.
  for (int shift = 24; shift >= 0; shift -= 8) stream += static_cast<char>((adler >> shift) & 0xFF);
  return stream;
}

}  // namespace pawnsmith::app
