// Drawing offscreen through OSMesa: Mesa's software fixed-function GL in a buffer of our own,
// without any display.
#include <GL/osmesa.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "scene/offscreen/OsMesaCanvas.h"

#include "base/Errors.h"
#include "scene/gl/OpenGL.h"
#include "scene/gl/SceneRenderer.h"

namespace pawnsmith::offscreen {

namespace {

// Drawn this many times larger each way and averaged down, a picture's outlines and lines are
// smoothed about as well as by 4-sample multisampling; 3 looks a little smoother but more than
// doubles the time drawing takes.
constexpr int kSupersampling = 2;
constexpr int kDepthBits = 24;
constexpr int kChannels = 4;
// Picture pixels beyond the points' box that an edge line's width and smoothing can reach.
constexpr int kLineMargin = 2;

struct ContextDeleter {
  void operator()(osmesa_context* context) const { OSMesaDestroyContext(context); }
};

// Each picture pixel the mean of its Factor x Factor drawn pixels, for the picture rows from
// `first` to before `last`; the factor is fixed at compile time so that the inner loops unroll.
// With alpha the drawn colours are multiplied by it (SceneRenderer::KeepCoverage): their sums
// divided by the alpha's give the straight colour.
template <int Factor, bool Alpha>
void AverageRows(const std::uint8_t* rgba, Picture& picture, int first, int last) {
  const std::size_t stride = static_cast<std::size_t>(picture.Width) * Factor * kChannels;
  constexpr unsigned kSamples = Factor * Factor;
  constexpr int kOut = Alpha ? kRgbaChannels : kRgbChannels;
  std::uint8_t* out = picture.At(0, first);
  for (int y = first; y < last; ++y) {
    const std::uint8_t* block = rgba + static_cast<std::size_t>(y) * Factor * stride;
    for (int x = 0; x < picture.Width; ++x, block += Factor * kChannels, out += kOut) {
      unsigned sums[kChannels] = {};
      for (int c = 0; c < kOut; ++c)
        for (int sy = 0; sy < Factor; ++sy)
          for (int sx = 0; sx < Factor; ++sx) sums[c] += block[sy * stride + sx * kChannels + c];
      if constexpr (Alpha) {
        const unsigned alpha = sums[kRgbChannels];
        for (int c = 0; c < kRgbChannels; ++c)
          out[c] = static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min(255u, (sums[c] * 255 + alpha / 2) / alpha));
        out[kRgbChannels] = static_cast<std::uint8_t>((alpha + kSamples / 2) / kSamples);
      } else {
        for (int c = 0; c < kRgbChannels; ++c) out[c] = static_cast<std::uint8_t>((sums[c] + kSamples / 2) / kSamples);
      }
    }
  }
}

// In bands of rows side by side: averaging an 800 x 800 picture alone took about 3 ms.
constexpr int kAveragingBands = 4;

template <int Factor, bool Alpha>
Picture AverageDown(const std::uint8_t* rgba, int width, int height) {
  Picture picture(width, height, ui::kColorBlack, Alpha);
  std::vector<std::thread> bands;
  const auto bandStart = [height](int band) { return height * band / kAveragingBands; };
  for (int band = 1; band < kAveragingBands; ++band)
    bands.emplace_back([&, band] { AverageRows<Factor, Alpha>(rgba, picture, bandStart(band), bandStart(band + 1)); });
  AverageRows<Factor, Alpha>(rgba, picture, 0, bandStart(1));
  for (std::thread& thread : bands) thread.join();
  return picture;
}

template <bool Alpha>
Picture AverageDown(int factor, const std::uint8_t* rgba, int width, int height) {
  return factor == 1 ? AverageDown<1, Alpha>(rgba, width, height) : AverageDown<kSupersampling, Alpha>(rgba, width, height);
}

}  // namespace

struct OsMesaCanvas::Context {
  // The buffer outlives the context that draws into it.
  std::unique_ptr<std::uint8_t[]> Rgba;
  std::size_t RgbaSize = 0;
  std::unique_ptr<osmesa_context, ContextDeleter> Mesa;
  int Width = 0, Height = 0, Factor = 1;

  // OSMesa's buffer for that many drawn pixels, current; Mesa makes its own buffers anew when the
  // size changes.
  void MakeCurrent(int drawnWidth, int drawnHeight) {
    const std::size_t size = static_cast<std::size_t>(drawnWidth) * drawnHeight * kChannels;
    // Not zeroed first: each frame clears it.
    if (size > RgbaSize) Rgba.reset(new std::uint8_t[RgbaSize = size]);
    if (!OSMesaMakeCurrent(Mesa.get(), Rgba.get(), GL_UNSIGNED_BYTE, drawnWidth, drawnHeight))
      throw Error("The offscreen OpenGL buffer of " + std::to_string(drawnWidth) + " x " +
                  std::to_string(drawnHeight) + " pixels could not be made (OSMesa)");
    OSMesaPixelStore(OSMESA_Y_UP, 0);  // top row first, as PNG stores it
  }
};

OsMesaCanvas::OsMesaCanvas(int width, int height) : context_(std::make_unique<Context>()) {
  Context& c = *context_;
  c.Width = width;
  c.Height = height;
  c.Mesa.reset(OSMesaCreateContextExt(OSMESA_RGBA, kDepthBits, 0, 0, nullptr));
  if (!c.Mesa) throw Error("No offscreen OpenGL context could be made (OSMesa)");
  // Probe for sample buffers in a small buffer first; they decide how large to draw.
  c.MakeCurrent(1, 1);
  GLint sampleBuffers = 0;
  glGetIntegerv(0x80A8 /* GL_SAMPLE_BUFFERS */, &sampleBuffers);
  c.Factor = sampleBuffers > 0 ? 1 : kSupersampling;
}

OsMesaCanvas::~OsMesaCanvas() = default;

int OsMesaCanvas::Width() const { return context_->Width; }
int OsMesaCanvas::Height() const { return context_->Height; }

void OsMesaCanvas::SetSize(int width, int height) {
  context_->Width = width;
  context_->Height = height;
}

// Only the box where the scene lies is drawn, in whole picture pixels, and the rest of the
// picture is the background the frame would have been cleared to.
scene::PixelBox OsMesaCanvas::SceneBox(const scene::Scene& scene, const scene::Camera& camera, int width, int height) {
  // Wide enough for the widest edge line, smoothed.
  return scene::Footprint(scene, camera, width, height, kLineMargin);
}

Picture OsMesaCanvas::Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background,
                              Framing framing) {
  const scene::PixelBox whole{0, 0, context_->Width, context_->Height};
  return DrawIn(framing == Framing::WholeFrame ? whole : SceneBox(scene, camera, whole.Right, whole.Top), scene,
                camera, background);
}

Picture OsMesaCanvas::DrawIn(const scene::PixelBox& part, const scene::Scene& scene, const scene::Camera& camera,
                             ui::ColorRef background, bool transparent) {
  Context& c = *context_;
  const int f = c.Factor;
  const ui::ColorRef plain = ui::IsSystemColor(background) ? ui::kColorBlack : background;
  Picture picture(c.Width, c.Height, plain, transparent);
  if (part.Empty()) return picture;
  const scene::PixelBox box{part.Left * f, part.Bottom * f, part.Right * f, part.Top * f};
  const int drawnWidth = box.Right - box.Left, drawnHeight = box.Top - box.Bottom;
  c.MakeCurrent(drawnWidth, drawnHeight);
  gl::SceneRenderer renderer;
  renderer.SetLineWidth(static_cast<float>(f));
  renderer.SetFramePart({c.Width * f, c.Height * f, box.Left, box.Bottom});
  if (transparent) {
    const auto blend = reinterpret_cast<gl::BlendFuncSeparateProc>(OSMesaGetProcAddress("glBlendFuncSeparate"));
    if (!blend) throw Error("The offscreen OpenGL (OSMesa) cannot keep a clear background: it lacks glBlendFuncSeparate");
    renderer.KeepCoverage(blend);
  }
  renderer.Render(scene, &camera, background, {drawnWidth, drawnHeight});
  glFinish();
  const Picture drawn = transparent ? AverageDown<true>(f, c.Rgba.get(), drawnWidth / f, drawnHeight / f)
                                    : AverageDown<false>(f, c.Rgba.get(), drawnWidth / f, drawnHeight / f);
  picture.Paste(drawn, box.Left / f, c.Height - box.Top / f);
  return picture;
}

Picture RenderOffscreen(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef background,
                        int width, int height) {
  return OsMesaCanvas(width, height).Draw(scene, camera, background);
}

}  // namespace pawnsmith::offscreen
