// Pictures of a scene drawn offscreen with Qt's OpenGL, and their PNG form.
#include "scene/offscreen/QtCanvas.h"

#include <QBuffer>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <cstring>

#include "base/Errors.h"

namespace pawnsmith::offscreen {

namespace {

// Drawn this many times larger each way and scaled down: smooth outlines and edge lines at a
// third of the cost of 4-sample multisampling in Mesa's software GL, where every picture of a
// long list pays it.
constexpr int kSupersampling = 2;
constexpr int kDepthBits = 24;
constexpr int kChannels = 4;

// Shared by surface and context, whose formats must be compatible. The compatibility profile keeps
// the fixed-function calls that a core profile drops.
QSurfaceFormat FixedFunctionFormat() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(kDepthBits);
  return format;
}

ui::Thumbnail FromImage(const QImage& image) {
  // This format has the bytes in R, G, B, A order on every machine, with alpha not multiplied in.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  ui::Thumbnail picture;
  picture.Width = rgba.width();
  picture.Height = rgba.height();
  const std::size_t rowBytes = static_cast<std::size_t>(picture.Width) * kChannels;
  picture.Rgba.resize(rowBytes * static_cast<std::size_t>(picture.Height));
  // Copying by rows keeps the result packed whatever the image's own row stride is.
  for (int y = 0; y < picture.Height; ++y)
    std::memcpy(picture.Rgba.data() + rowBytes * static_cast<std::size_t>(y), rgba.constScanLine(y), rowBytes);
  return picture;
}

}  // namespace

QtCanvas::QtCanvas() = default;

QtCanvas::~QtCanvas() {
  if (context_ && framebuffer_) {
    // The framebuffer's GL objects go with the context they were made in.
    MakeCurrent();
    // Left to the member's own destructor, this would happen with no context current.
    framebuffer_.reset();
    context_->doneCurrent();
  }
}

// Makes surface and context on the first call and reuses them afterwards; every GL step in this
// class relies on it having run first.
void QtCanvas::MakeCurrent() {
  if (!context_) {
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(FixedFunctionFormat());
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(FixedFunctionFormat());
    if (!surface_->isValid() || !context_->create()) {
      // Dropped so that the next call tries again instead of taking a context that was never
      // created for a ready one.
      context_.reset();
      throw Error("No offscreen OpenGL context could be made for the list pictures");
    }
  }
  if (!context_->makeCurrent(surface_.get()))
    throw Error("The offscreen OpenGL context of the list pictures could not be made current");
}

void QtCanvas::FitFramebuffer(int width, int height) {
  // The size must match exactly, not just be large enough, because Draw turns the whole
  // framebuffer into the picture. Sizes taking turns therefore make a new one each time.
  if (framebuffer_ && framebuffer_->width() == width && framebuffer_->height() == height) return;
  QOpenGLFramebufferObjectFormat format;
  // Without this the framebuffer has colour only, and nearer surfaces could not hide farther ones.
  format.setAttachment(QOpenGLFramebufferObject::Depth);
  framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
  if (!framebuffer_->isValid()) {
    // Kept, an invalid framebuffer would pass the size check above on the next call.
    framebuffer_.reset();
    throw Error("No offscreen OpenGL framebuffer of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels could be made for the list pictures");
  }
}

ui::Thumbnail QtCanvas::Draw(const scene::Scene& scene, const scene::Camera& camera,
                                      ui::ColorRef background, int width, int height) {
  MakeCurrent();
  FitFramebuffer(width * kSupersampling, height * kSupersampling);
  framebuffer_->bind();
  renderer_.SetLineWidth(static_cast<float>(kSupersampling));
  renderer_.Render(scene, &camera, background, {width * kSupersampling, height * kSupersampling});
  framebuffer_->release();
  // toImage turns the bottom-up buffer the right way up.
  const QImage drawn = framebuffer_->toImage(true);
  // Only after toImage, which still reads from the framebuffer; the scaling below works on memory
  // alone.
  context_->doneCurrent();
  return FromImage(drawn.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::string QtCanvas::EncodePng(const ui::Thumbnail& picture) {
  // The image borrows the picture's bytes without copying them, so the picture must outlive it.
  const QImage image(picture.Rgba.data(), picture.Width, picture.Height, picture.Width * kChannels,
                     QImage::Format_RGBA8888);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw Error("A list picture could not be written as PNG");
  return bytes.toStdString();
}

std::optional<ui::Thumbnail> QtCanvas::DecodePng(std::string_view bytes) {
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG"))
    return std::nullopt;
  // Palette or greyscale pictures also come out as four bytes a pixel.
  return FromImage(image);
}

}  // namespace pawnsmith::offscreen
