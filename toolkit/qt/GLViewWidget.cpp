#include "toolkit/qt/GLViewWidget.h"

#include <QSurfaceFormat>
#include <cmath>

namespace pawnsmith::qt {

namespace {
// Multisampled outlines and edge lines; Qt draws without samples where the driver has none.
constexpr int kSamples = 4;
constexpr int kDepthBits = 24;
}  // namespace

GLViewWidget::GLViewWidget(ui::GLView& view, QWidget* parent) : QOpenGLWidget(parent), view_(view) {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  // Views draw with the fixed-function pipeline.
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(kDepthBits);
  format.setSamples(kSamples);
  setFormat(format);
  setMouseTracking(true);
}

void GLViewWidget::paintGL() {
  const qreal ratio = devicePixelRatioF();
  view_.DrawFrame({static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)), 1});
}

}  // namespace pawnsmith::qt
