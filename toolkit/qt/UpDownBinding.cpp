// An arrow pair: two small arrow buttons side by side (left and right) or stacked (up and down).
// Holding an arrow repeats it, one step per repeat, as the platform's up-down control does; the
// pair takes no keyboard focus.
#include <QToolButton>
#include <QWidget>

#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/UpDown.h"

namespace pawnsmith::qt {

namespace {

// The two buttons are children of the pair, which deletes them with itself. "Up" is the right
// arrow when horizontal and "down" the left one, so the binding needs no knowledge of the
// orientation to report a step.
class ArrowPair : public QWidget {
public:
  explicit ArrowPair(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    for (QToolButton* button : {up_, down_}) {
      button->setAutoRepeat(true);
      // A click on an arrow leaves the focus where it was, for example in an edit field.
      button->setFocusPolicy(Qt::NoFocus);
      button->setAutoRaise(false);
    }
    up_->setObjectName("up");
    down_->setObjectName("down");
  }

  QToolButton& Up() const { return *up_; }
  QToolButton& Down() const { return *down_; }

  void SetOrientation(ui::Orientation orientation) {
    orientation_ = orientation;
    const bool horizontal = orientation == ui::Orientation::Horizontal;
    up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    // A change of orientation brings no resize event, so the buttons are laid out again here.
    Arrange();
  }

protected:
  void resizeEvent(QResizeEvent*) override { Arrange(); }

private:
  // The second button takes the rest of the division, so an odd size leaves no gap: at a width of
  // 25 the left button gets 12 pixels and the right one 13.
  void Arrange() {
    const int w = width(), h = height();
    if (orientation_ == ui::Orientation::Horizontal) {
      down_->setGeometry(0, 0, w / 2, h);
      up_->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
      up_->setGeometry(0, 0, w, h / 2);
      down_->setGeometry(0, h / 2, w, h - h / 2);
    }
  }

  QToolButton* up_;
  QToolButton* down_;
  // Attach mirrors Bounds before Layout, so a resize may be arranged with this default before the
  // model's orientation arrives.
  ui::Orientation orientation_ = ui::Orientation::Vertical;
};

class UpDownBinding : public WidgetBinding {
public:
  UpDownBinding(ui::UpDown& model, ArrowPair& widget) : WidgetBinding(model, widget), model_(model), widget_(widget) {
    widget_.setFocusPolicy(Qt::NoFocus);
    // With auto-repeat on, Qt emits clicked for each repeat while the button is held, so this one
    // connection serves both single clicks and holding.
    QObject::connect(&widget_.Up(), &QToolButton::clicked,
                     [this] { UserAction([this] { model_.UserClick(ui::StepDirection::Up); }); });
    QObject::connect(&widget_.Down(), &QToolButton::clicked,
                     [this] { UserAction([this] { model_.UserClick(ui::StepDirection::Down); }); });
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    // Bounds, visibility, enabled state and font are handled in WidgetBinding::OnChanged and do
    // not reach this method.
    if (aspect == ui::Aspect::Layout) widget_.SetOrientation(model_.GetOrientation());
  }

private:
  ui::UpDown& model_;
  ArrowPair& widget_;
};

}  // namespace

// The parent widget owns the new pair; the binding only refers to it. A control that is not an
// UpDown makes the cast throw std::bad_cast.
std::unique_ptr<WidgetBinding> BindUpDown(ui::Control& control, QWidget& parent) {
  auto& upDown = dynamic_cast<ui::UpDown&>(control);
  return std::make_unique<UpDownBinding>(upDown, *new ArrowPair(&parent));
}

}  // namespace pawnsmith::qt
