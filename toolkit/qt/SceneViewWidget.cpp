#include "toolkit/qt/SceneViewWidget.h"

#include <QSurfaceFormat>
#include <cmath>

namespace pawnsmith::qt {

namespace {
// Multisampled outlines and edge lines; Qt draws without samples where the driver has none.
constexpr int kSamples = 4;
}  // namespace

SceneViewWidget::SceneViewWidget(scene::SceneViewer& viewer, QWidget* parent)
    : QOpenGLWidget(parent), viewer_(viewer) {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  // The renderer draws with the fixed-function pipeline.
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  format.setSamples(kSamples);
  setFormat(format);
  setMouseTracking(true);
}

void SceneViewWidget::paintGL() {
  const qreal ratio = devicePixelRatioF();
  const gl::Viewport viewport{static_cast<int>(std::lround(width() * ratio)),
                              static_cast<int>(std::lround(height() * ratio))};
  const scene::Camera* camera = viewer_.GetCamera();
  if (camera)
    renderer_.Render(camera->GetScene(), camera, viewer_.BackgroundColor(), viewport);
  else
    renderer_.Render(scene::Scene(), nullptr, viewer_.BackgroundColor(), viewport);
}

}  // namespace pawnsmith::qt
