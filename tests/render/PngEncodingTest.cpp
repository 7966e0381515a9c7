// PNG encoding: every compression choice gives back, read by libpng's own reader, the very
// pixels it was given; a picture without pixels is refused with a message.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/render/PngEncoding.h"
#include "base/Errors.h"

namespace pawnsmith::test {
namespace {

using app::PngCompression;
using app::PngRowFilter;

// Plain runs, a gradient across and rows of noise: what each filter and strategy treats
// differently. Odd sides, so that no row is a neat multiple of anything.
offscreen::Picture MixedPicture(int width = 37, int height = 23) {
  offscreen::Picture picture(width, height, 0x00FFFFFF);
  std::mt19937 random(7);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      std::uint8_t* p = picture.At(x, y);
      if (y % 3 == 1) {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(random());
      } else if (x > y) {
        p[0] = static_cast<std::uint8_t>(x * 7);
        p[1] = static_cast<std::uint8_t>(y * 11);
        p[2] = static_cast<std::uint8_t>(x + y);
      }
    }
  return picture;
}

std::vector<std::uint8_t> Decode(const std::string& bytes, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) ADD_FAILURE() << image.message;
  return rgb;
}

TEST(PngEncodingTest, EveryCompressionChoiceReadsBackAsThePixelsGiven) {
  const struct {
    const char* name;
    PngCompression compression;
  } cases[] = {
      {"the render command's", app::kRenderPng},
      {"stored", {0, false, PngRowFilter::None}},
      {"runs, no filter", {1, true, PngRowFilter::None}},
      {"runs, sub", {1, true, PngRowFilter::Sub}},
      {"runs, up", {3, true, PngRowFilter::Up}},
      {"runs, adaptive", {1, true, PngRowFilter::Adaptive}},
      {"default strategy, sub", {2, false, PngRowFilter::Sub}},
      {"hardest", {9, false, PngRowFilter::Adaptive}},
  };
  const offscreen::Picture picture = MixedPicture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = Decode(app::EncodePng(picture, c.compression, "a test"), width, height);
    EXPECT_EQ(width, picture.Width);
    EXPECT_EQ(height, picture.Height);
    EXPECT_TRUE(rgb == picture.Rgb);
  }
}

// Unfiltered rows are compressed in bands of rows side by side and joined: at heights that give
// one band and up to the most, with rows that do not split evenly, the joined stream still reads
// back (libpng checks its checksum) as the very pixels given.
TEST(PngEncodingTest, RowsCompressedInBandsReadBackAsThePixelsGiven) {
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {5, 127}, {41, 128}, {19, 200}, {33, 257}, {800, 801}};
  const PngCompression choices[] = {app::kRenderPng, {0, false, PngRowFilter::None}, {6, false, PngRowFilter::None}};
  for (const auto& size : sizes)
    for (const PngCompression& compression : choices) {
      SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", level " +
                   std::to_string(compression.Level));
      const offscreen::Picture picture = MixedPicture(size.width, size.height);
      int width = 0, height = 0;
      const std::vector<std::uint8_t> rgb = Decode(app::EncodePng(picture, compression, "a test"), width, height);
      EXPECT_EQ(width, picture.Width);
      EXPECT_EQ(height, picture.Height);
      EXPECT_TRUE(rgb == picture.Rgb);
    }
}

TEST(PngEncodingTest, APictureWithoutPixelsIsRefusedWithAMessage) {
  offscreen::Picture empty;
  offscreen::Picture short_(4, 4, 0);
  short_.Rgb.resize(5);
  for (const offscreen::Picture* picture : {&empty, &short_}) {
    try {
      app::EncodePng(*picture, app::kRenderPng, "out.png");
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_NE(std::string(error.what()).find("out.png"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace pawnsmith::test
