// A picture's rows deflated in bands side by side, joined into one zlib stream (PngBands.h).
#include "app/render/PngBands.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace pawnsmith::app {

namespace {

constexpr int kBands = 4;
// Fewer rows than this a band, and starting its thread costs more than it saves.
constexpr int kLeastRowsPerBand = 64;
constexpr int kRawDeflate = -15;  // window bits: deflate blocks without zlib's header or checksum
constexpr int kMemoryLevel = 8;   // zlib's default
constexpr std::size_t kFirstOutput = 16 * 1024;  // a band's output to start with; it doubles as it fills
constexpr unsigned char kHeader[] = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
// PNG's filter types, by the byte that opens a filtered row.
enum FilterType : Bytef { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

Bytef PaethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<Bytef>(a);
  return static_cast<Bytef>(pb <= pc ? b : c);
}

// The row filtered by one type into out (the type's byte first); previous is the row above, or
// nullptr for the picture's first. Each type has its own loop, so that each runs without a test
// per byte.
void FilterRow(Bytef type, const Bytef* row, const Bytef* previous, std::size_t length, int pixel, Bytef* out) {
  out[0] = type;
  Bytef* to = out + 1;
  const std::size_t first = std::min(length, static_cast<std::size_t>(pixel));
  if (!previous && (type == kUp || type == kPaeth || type == kAverage)) {
    // With no row above, Up is None, Paeth is Sub, Average halves the left.
    if (type == kUp) type = kNone;
    else if (type == kPaeth) type = kSub;
    else {
      for (std::size_t i = 0; i < first; ++i) to[i] = row[i];
      for (std::size_t i = first; i < length; ++i) to[i] = static_cast<Bytef>(row[i] - row[i - pixel] / 2);
      return;
    }
  }
  switch (type) {
    case kSub:
      for (std::size_t i = 0; i < first; ++i) to[i] = row[i];
      for (std::size_t i = first; i < length; ++i) to[i] = static_cast<Bytef>(row[i] - row[i - pixel]);
      return;
    case kUp:
      for (std::size_t i = 0; i < length; ++i) to[i] = static_cast<Bytef>(row[i] - previous[i]);
      return;
    case kAverage:
      for (std::size_t i = 0; i < first; ++i) to[i] = static_cast<Bytef>(row[i] - previous[i] / 2);
      for (std::size_t i = first; i < length; ++i)
        to[i] = static_cast<Bytef>(row[i] - (row[i - pixel] + previous[i]) / 2);
      return;
    case kPaeth:
      for (std::size_t i = 0; i < first; ++i) to[i] = static_cast<Bytef>(row[i] - previous[i]);
      for (std::size_t i = first; i < length; ++i)
        to[i] = static_cast<Bytef>(row[i] - PaethPredictor(row[i - pixel], previous[i], previous[i - pixel]));
      return;
    default:
      std::copy_n(row, length, to);
      return;
  }
}

// The sum of the filtered bytes taken as signed: the usual measure of which filter compresses a
// row best.
unsigned long Cost(const Bytef* filtered, std::size_t length) {
  unsigned long sum = 0;
  for (std::size_t i = 1; i <= length; ++i) sum += static_cast<unsigned long>(std::abs(static_cast<signed char>(filtered[i])));
  return sum;
}

// The filtered row for the choice: one type for every row, or for each row the type that costs
// least.
const Bytef* Filtered(PngRowFilter filter, const Bytef* row, const Bytef* previous, std::size_t length, int pixel,
                      std::vector<Bytef>& out, std::vector<Bytef>& trial) {
  out.resize(length + 1);
  switch (filter) {
    case PngRowFilter::None: FilterRow(kNone, row, previous, length, pixel, out.data()); return out.data();
    case PngRowFilter::Sub: FilterRow(kSub, row, previous, length, pixel, out.data()); return out.data();
    case PngRowFilter::Up: FilterRow(kUp, row, previous, length, pixel, out.data()); return out.data();
    case PngRowFilter::Paeth: FilterRow(kPaeth, row, previous, length, pixel, out.data()); return out.data();
    case PngRowFilter::Adaptive: break;
  }
  trial.resize(length + 1);
  unsigned long best = ~0ul;
  for (const Bytef type : {kNone, kSub, kUp, kAverage, kPaeth}) {
    FilterRow(type, row, previous, length, pixel, trial.data());
    if (const unsigned long cost = Cost(trial.data(), length); cost < best) {
      best = cost;
      out.swap(trial);
    }
  }
  return out.data();
}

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

void DeflateBand(const Picture& picture, int first, int last, bool final, PngCompression compression, Band& band) {
  z_stream z{};
  if (deflateInit2(&z, compression.Level, Z_DEFLATED, kRawDeflate, kMemoryLevel,
                   compression.RunsOnly ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
    return;
  const uInt stride = static_cast<uInt>(picture.Width * picture.Channels());
  std::vector<Bytef> filtered, trial;
  band.Length = static_cast<uLong>(last - first) * (stride + 1);
  band.Out.resize(kFirstOutput);
  z.next_out = reinterpret_cast<Bytef*>(band.Out.data());
  z.avail_out = static_cast<uInt>(band.Out.size());
  bool ok = true;
  for (int y = first; ok && y < last; ++y) {
    const Bytef* row = Filtered(compression.Filter, picture.At(0, y), y > 0 ? picture.At(0, y - 1) : nullptr, stride,
                                picture.Channels(), filtered, trial);
    band.Adler = adler32(band.Adler, row, stride + 1);
    ok = DeflateInto(z, band, row, stride + 1, y + 1 < last ? Z_NO_FLUSH : final ? Z_FINISH : Z_SYNC_FLUSH);
  }
  band.Out.resize(band.Out.size() - z.avail_out);
  band.Done = ok;
  deflateEnd(&z);
}

}  // namespace

std::optional<std::string> DeflateRowsInBands(const Picture& picture, PngCompression compression) {
  const int count = std::max(1, std::min(kBands, picture.Height / kLeastRowsPerBand));
  std::vector<Band> bands(count);
  const auto start = [&](int band) { return picture.Height * band / count; };
  std::vector<std::thread> threads;
  for (int i = 1; i < count; ++i)
    threads.emplace_back(DeflateBand, std::cref(picture), start(i), start(i + 1), i + 1 == count, compression,
                         std::ref(bands[i]));
  DeflateBand(picture, 0, start(1), count == 1, compression, bands[0]);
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
