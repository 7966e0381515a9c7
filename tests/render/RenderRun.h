/*
 * Render returns the exit code and captured text while the picture goes to disk, so a test then
 * passes the same path to ReadPng and measures pixels through At.
 */
#pragma once
// Running pawnsmith render in the test's process, and its PNG read back through libpng.
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/render/RenderCommand.h"

namespace pawnsmith::test {

struct Result {
  int code = -1;
  std::string out, err;
};

inline Result Render(const std::vector<std::string>& arguments) {
  std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out, err;
  Result result;
  result.code = app::RunRenderHere(views, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// RGB, or RGBA when read with alpha.
struct Png {
  int Width = 0, Height = 0, Channels = 3;
  std::vector<std::uint8_t> Rgb;
  // Rows are packed: 240 wide in RGB, At(5, 2) is byte (2 * 240 + 5) * 3 = 1455.
  const std::uint8_t* At(int x, int y) const { return &Rgb[(static_cast<std::size_t>(y) * Width + x) * Channels]; }
};

inline Png ReadPng(const std::filesystem::path& path, bool alpha = false) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Png png;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    // Marks the test failed without stopping it; the caller gets a 0 x 0 picture.
    ADD_FAILURE() << path << ": " << image.message;
    return png;
  }
  // Set before PNG_IMAGE_SIZE, which counts channels from it.
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png.Channels = alpha ? 4 : 3;
  png.Width = static_cast<int>(image.width);
  png.Height = static_cast<int>(image.height);
  png.Rgb.resize(PNG_IMAGE_SIZE(image));
  // Row stride 0 means rows without padding, as At expects.
  if (!png_image_finish_read(&image, nullptr, png.Rgb.data(), 0, nullptr)) ADD_FAILURE() << image.message;
  return png;
}

}  // namespace pawnsmith::test
