#pragma once
// A check box with its caption beside it. The caption marks its accelerator with "&", as a
// button's does. Ticking or clearing it in code (SetChecked) raises no change event; every
// click of the user flips it and then raises OnClick, so the handler reads the new state.
#include <functional>
#include <string>

#include "toolkit/ui/Control.h"

namespace pawnsmith::ui {

class CheckBox : public Control {
public:
  using ClickHandler = std::function<void(Control& sender)>;

  CheckBox(Form& owner, std::string name) : Control(owner, std::move(name)) {}
  ControlKind Kind() const override { return ControlKind::CheckBox; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  ClickHandler OnClick;

  // The user clicked the box (or pressed Space on it).
  void UserClick();

private:
  std::string caption_;
  bool checked_ = false;
};

}  // namespace pawnsmith::ui
