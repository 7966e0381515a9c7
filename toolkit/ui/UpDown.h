#pragma once
// An arrow pair beside an angle box. It holds no value of its own: a press on an arrow raises
// OnClick with its direction, Up for the up arrow (vertical pair) or the right arrow (horizontal
// pair), Down for the down or left arrow.
#include <functional>

#include "toolkit/ui/Control.h"

namespace pawnsmith::ui {

enum class Orientation { Vertical, Horizontal };
enum class StepDirection { Up, Down };

class UpDown : public Control {
public:
  using ClickHandler = std::function<void(Control& sender, StepDirection direction)>;

  UpDown(Form& owner, std::string name) : Control(owner, std::move(name)) {}
  ControlKind Kind() const override { return ControlKind::UpDown; }

  Orientation GetOrientation() const { return orientation_; }
  void SetOrientation(Orientation orientation);

  ClickHandler OnClick;

  // The user pressed one of the arrows.
  void UserClick(StepDirection direction);

private:
  Orientation orientation_ = Orientation::Vertical;
};

}  // namespace pawnsmith::ui
