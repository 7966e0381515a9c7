// A paint box: an OpenGL view becomes an OpenGL widget that it draws into; any other paint box is
// a plain widget that takes the mouse. Every mouse move is reported, with or without a button
// held.
#include <QWidget>

#include "toolkit/qt/GLViewWidget.h"
#include "toolkit/qt/MouseInput.h"
#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/GLView.h"
#include "toolkit/ui/PaintBox.h"

namespace pawnsmith::qt {

namespace {

class PlainPaintBox : public QWidget {
public:
  // Without tracking, Qt sends moves only while a button is held.
  explicit PlainPaintBox(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }
  MouseForwarder& Mouse() { return mouse_; }

protected:
  void mousePressEvent(QMouseEvent* event) override { mouse_.Press(*event); }
  void mouseMoveEvent(QMouseEvent* event) override { mouse_.Move(*event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { mouse_.DoubleClick(*event); }
  void wheelEvent(QWheelEvent* event) override { mouse_.Wheel(*event); }

private:
  MouseForwarder mouse_;
};

class PaintBoxBinding : public WidgetBinding {
public:
  PaintBoxBinding(ui::PaintBox& model, QWidget& widget, MouseForwarder& mouse)
      : WidgetBinding(model, widget), model_(model), mouse_(mouse) {
    mouse_.SetHandler([this](MouseAction action, const ui::MouseEvent& event) {
      // Each forwarded action gets its own UserAction, so when a double-click is refused or
      // throws, the press that follows it still reaches the model.
      UserAction([&] {
        switch (action) {
          case MouseAction::Press: model_.UserMouseDown(event); break;
          case MouseAction::Move: model_.UserMouseMove(event); break;
          case MouseAction::DoubleClick: model_.UserDoubleClick(event); break;
          case MouseAction::Wheel: model_.UserMouseWheel(event); break;
        }
      });
    });
  }

  // The handler captures this, while the forwarder lives in the widget. Emptying it turns later
  // mouse events into no-ops; the widget must therefore still exist when the binding is destroyed.
  ~PaintBoxBinding() override { mouse_.SetHandler({}); }

protected:
  void Mirror(ui::Aspect aspect) override {
    // update() only schedules a paint, so several changes in one pass of the event loop cost one
    // redraw. Other aspects, such as the Caption that Attach also sends, have no effect here.
    if (aspect == ui::Aspect::Repaint || aspect == ui::Aspect::Background) Widget().update();
  }

private:
  ui::PaintBox& model_;
  MouseForwarder& mouse_;
};

}  // namespace

std::unique_ptr<WidgetBinding> BindPaintBox(ui::Control& control, QWidget& parent) {
  auto& box = dynamic_cast<ui::PaintBox&>(control);
  // The view must be tested for before the plain case, since it is a paint box too and would
  // otherwise get a widget that draws nothing.
  if (auto* view = dynamic_cast<ui::GLView*>(&box)) {
    auto* widget = new GLViewWidget(*view, &parent);
    return std::make_unique<PaintBoxBinding>(box, *widget, widget->Mouse());
  }
  // The parent owns the widget; the binding keeps only references to it and its forwarder.
  auto* widget = new PlainPaintBox(&parent);
  return std::make_unique<PaintBoxBinding>(box, *widget, widget->Mouse());
}

}  // namespace pawnsmith::qt
