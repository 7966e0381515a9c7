#pragma once
// The scene viewer on screen: an OpenGL widget that draws the viewer's camera view of its scene
// with the shared renderer, on the viewer's background colour, and passes mouse input on.
#include <QOpenGLWidget>

#include "toolkit/gl/SceneRenderer.h"
#include "toolkit/qt/MouseInput.h"
#include "toolkit/scene/SceneViewer.h"

namespace pawnsmith::qt {

class SceneViewWidget : public QOpenGLWidget {
public:
  SceneViewWidget(scene::SceneViewer& viewer, QWidget* parent);

  MouseForwarder& Mouse() { return mouse_; }
  // What the last paint drew.
  const gl::FrameStatistics& LastFrame() const { return renderer_.LastFrame(); }

protected:
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override { mouse_.Press(*event); }
  void mouseMoveEvent(QMouseEvent* event) override { mouse_.Move(*event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { mouse_.DoubleClick(*event); }

private:
  scene::SceneViewer& viewer_;
  gl::SceneRenderer renderer_;
  MouseForwarder mouse_;
};

}  // namespace pawnsmith::qt
