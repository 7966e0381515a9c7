#pragma once
// The colour chooser, a component of the form without a window of its own until it runs:
// preset Color, Execute shows the chooser, and when the user accepts, Color is the chosen one.
#include "toolkit/ui/Color.h"
#include "toolkit/ui/Component.h"

namespace pawnsmith::ui {

class ColorDialog : public Component {
public:
  ColorDialog(Form& owner, std::string name) : Component(owner, std::move(name)) {}

  ColorRef Color() const { return color_; }
  void SetColor(ColorRef color) { color_ = color; }

  // Runs the chooser through the form's application; true when the user accepted.
  bool Execute();

private:
  ColorRef color_ = kColorBlack;
};

}  // namespace pawnsmith::ui
