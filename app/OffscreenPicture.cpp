// Drawing offscreen through OSMesa: Mesa's software fixed-function GL in a buffer of our own,
// without any display.
#include <GL/osmesa.h>

#include <memory>
#include <thread>
#include <vector>

#include "app/OffscreenCanvas.h"
#include "base/Errors.h"
#include "toolkit/gl/OpenGL.h"
#include "toolkit/gl/SceneRenderer.h"

namespace pawnsmith::app {

namespace {

// Drawn this many times larger each way and averaged down, a picture's outlines and lines are
// smoothed about as well as by 4-sample multisampling; 3 looks a little smoother but more than
// doubles the time drawing takes.
constexpr int kSupersampling = 2;
constexpr int kDepthBits = 24;
constexpr int kChannels = 4;

struct ContextDeleter {
  void operator()(osmesa_context* context) const { OSMesaDestroyContext(context); }
};

// Each picture pixel the mean of its Factor x Factor drawn pixels, for the picture rows from
// `first` to before `last`; the factor is fixed at compile time so that the inner loops unroll.
template <int Factor>
void AverageRows(const std::uint8_t* rgba, Picture& picture, int first, int last) {
  const std::size_t stride = static_cast<std::size_t>(picture.Width) * Factor * kChannels;
  constexpr unsigned kSamples = Factor * Factor;
  std::uint8_t* out = picture.At(0, first);
  for (int y = first; y < last; ++y) {
    const std::uint8_t* block = rgba + static_cast<std::size_t>(y) * Factor * stride;
    for (int x = 0; x < picture.Width; ++x, block += Factor * kChannels, out += 3) {
      for (int c = 0; c < 3; ++c) {
        unsigned sum = 0;
        for (int sy = 0; sy < Factor; ++sy)
          for (int sx = 0; sx < Factor; ++sx) sum += block[sy * stride + sx * kChannels + c];
        out[c] = static_cast<std::uint8_t>((sum + kSamples / 2) / kSamples);
      }
    }
  }
}

// In bands of rows side by side: averaging an 800 x 800 picture alone took about 3 ms.
constexpr int kAveragingBands = 4;

template <int Factor>
Picture AverageDown(const std::uint8_t* rgba, int width, int height) {
  Picture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Rgb.resize(static_cast<std::size_t>(width) * height * 3);
  std::vector<std::thread> bands;
  const auto bandStart = [height](int band) { return height * band / kAveragingBands; };
  for (int band = 1; band < kAveragingBands; ++band)
    bands.emplace_back([&, band] { AverageRows<Factor>(rgba, picture, bandStart(band), bandStart(band + 1)); });
  AverageRows<Factor>(rgba, picture, 0, bandStart(1));
  for (std::thread& thread : bands) thread.join();
  return picture;
}

}  // namespace

struct OffscreenCanvas::Context {
  // The buffer outlives the context that draws into it.
  std::unique_ptr<std::uint8_t[]> Rgba;
  std::unique_ptr<osmesa_context, ContextDeleter> Mesa;
  int Width = 0, Height = 0, Factor = 1;
};

OffscreenCanvas::OffscreenCanvas(int width, int height) : context_(std::make_unique<Context>()) {
  Context& c = *context_;
  c.Width = width;
  c.Height = height;
  c.Mesa.reset(OSMesaCreateContextExt(OSMESA_RGBA, kDepthBits, 0, 0, nullptr));
  if (!c.Mesa) throw Error("No offscreen OpenGL context could be made (OSMesa)");
  // Probe for sample buffers in a small buffer first; they decide how large to draw.
  std::uint8_t probe[kChannels];
  if (!OSMesaMakeCurrent(c.Mesa.get(), probe, GL_UNSIGNED_BYTE, 1, 1))
    throw Error("The offscreen OpenGL context could not be made current (OSMesa)");
  GLint sampleBuffers = 0;
  glGetIntegerv(0x80A8 /* GL_SAMPLE_BUFFERS */, &sampleBuffers);
  c.Factor = sampleBuffers > 0 ? 1 : kSupersampling;

  const int drawnWidth = width * c.Factor, drawnHeight = height * c.Factor;
  // Not zeroed first: each frame clears it.
  c.Rgba.reset(new std::uint8_t[static_cast<std::size_t>(drawnWidth) * drawnHeight * kChannels]);
  if (!OSMesaMakeCurrent(c.Mesa.get(), c.Rgba.get(), GL_UNSIGNED_BYTE, drawnWidth, drawnHeight))
    throw Error("The offscreen OpenGL buffer of " + std::to_string(drawnWidth) + " x " +
                std::to_string(drawnHeight) + " pixels could not be made (OSMesa)");
  OSMesaPixelStore(OSMESA_Y_UP, 0);  // top row first, as PNG stores it
}

OffscreenCanvas::~OffscreenCanvas() = default;

Picture OffscreenCanvas::Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background) {
  const Context& c = *context_;
  gl::SceneRenderer renderer;
  renderer.SetLineWidth(static_cast<float>(c.Factor));
  renderer.Render(scene, &camera, background, {c.Width * c.Factor, c.Height * c.Factor});
  glFinish();
  return c.Factor == 1 ? AverageDown<1>(c.Rgba.get(), c.Width, c.Height)
                       : AverageDown<kSupersampling>(c.Rgba.get(), c.Width, c.Height);
}

Picture RenderOffscreen(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background,
                        int width, int height) {
  return OffscreenCanvas(width, height).Draw(scene, camera, background);
}

}  // namespace pawnsmith::app
