#pragma once
// An OpenGL view on screen: an OpenGL widget (multisampled where the driver can) whose every
// paint asks the view to draw a frame of the widget's size in device pixels, and which passes
// mouse input on.
#include <QOpenGLWidget>

#include "toolkit/qt/MouseInput.h"
#include "toolkit/ui/GLView.h"

namespace pawnsmith::qt {

class GLViewWidget : public QOpenGLWidget {
public:
  GLViewWidget(ui::GLView& view, QWidget* parent);

  MouseForwarder& Mouse() { return mouse_; }

protected:
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override { mouse_.Press(*event); }
  void mouseMoveEvent(QMouseEvent* event) override { mouse_.Move(*event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { mouse_.DoubleClick(*event); }
  void wheelEvent(QWheelEvent* event) override { mouse_.Wheel(*event); }

private:
  ui::GLView& view_;
  MouseForwarder mouse_;
};

}  // namespace pawnsmith::qt
