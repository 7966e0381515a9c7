// Drawing a list picture in the hidden window's context, read back and averaged down.
#include "scene/offscreen/WglCanvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "scene/gl/OpenGL.h"

namespace pawnsmith::offscreen {

namespace {

// Each picture pixel is the mean of this many drawn pixels each way.
constexpr int kSupersampling = 2;
constexpr int kChannels = 4;
constexpr std::uint8_t kOpaque = 255;

// The drawn frame (bottom row first, as OpenGL reads it) scaled down to the picture, top row
// first.
ui::Thumbnail ScaledDown(const std::vector<std::uint8_t>& drawn, int width, int height) {
  const int drawnWidth = width * kSupersampling;
  const int drawnHeight = height * kSupersampling;
  ui::Thumbnail picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * kChannels)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sums[3] = {0, 0, 0};
      for (int dy = 0; dy < kSupersampling; ++dy)
        for (int dx = 0; dx < kSupersampling; ++dx) {
          const int drawnRow = drawnHeight - 1 - (y * kSupersampling + dy);
          const std::size_t at =
              (static_cast<std::size_t>(drawnRow) * drawnWidth + static_cast<std::size_t>(x * kSupersampling + dx)) *
              kChannels;
          for (int c = 0; c < 3; ++c) sums[c] += drawn[at + static_cast<std::size_t>(c)];
        }
      std::uint8_t* to = &picture.Rgba[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * kChannels];
      constexpr int kSamples = kSupersampling * kSupersampling;
      for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>((sums[c] + kSamples / 2) / kSamples);
      to[3] = kOpaque;
    }
  return picture;
}

}  // namespace

WglCanvas::WglCanvas(const win32::Win32Application& application) : application_(application) {}

WglCanvas::~WglCanvas() = default;

ui::Thumbnail WglCanvas::Draw(const scene::Scene& scene, const scene::Camera& camera,
                                         ui::ColorRef background, int width, int height) {
  if (!application_.OpenGLAllowed()) throw Error("The list pictures cannot be drawn: OpenGL is turned off");
  if (width <= 0 || height <= 0)
    throw Error("A list picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be drawn");
  const int drawnWidth = width * kSupersampling, drawnHeight = height * kSupersampling;
  if (!gl_ || (gl_->Available() && !gl_->Fits(drawnWidth, drawnHeight))) {
    // Large enough for every size drawn so far, so that sizes taking turns make no new ones.
    bufferWidth_ = std::max(bufferWidth_, drawnWidth);
    bufferHeight_ = std::max(bufferHeight_, drawnHeight);
    gl_.reset();  // one context at a time
    gl_ = std::make_unique<WglContext>(application_.Instance(), bufferWidth_, bufferHeight_);
  }
  if (!gl_->Available()) throw Error("The list pictures cannot be drawn: " + gl_->Problem());
  const WglContext::Current current(*gl_);
  if (!current.Made()) throw Error("The list pictures cannot be drawn: their OpenGL context cannot be made current");
  renderer_.SetLineWidth(static_cast<float>(kSupersampling));
  renderer_.Render(scene, &camera, background, {drawnWidth, drawnHeight});
  glFinish();
  std::vector<std::uint8_t> drawn(static_cast<std::size_t>(drawnWidth) * drawnHeight * kChannels);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawnWidth, drawnHeight, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
  return ScaledDown(drawn, width, height);
}

std::string WglCanvas::EncodePng(const ui::Thumbnail& picture) {
  if (!png_) png_ = std::make_unique<win32::GdiplusPng>();
  return png_->Encode(picture);
}

std::optional<ui::Thumbnail> WglCanvas::DecodePng(std::string_view bytes) {
  if (!png_) png_ = std::make_unique<win32::GdiplusPng>();
  return png_->Decode(bytes);
}

}  // namespace pawnsmith::offscreen
