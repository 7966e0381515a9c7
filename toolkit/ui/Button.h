#pragma once
// A push button. The caption marks its accelerator with "&" ("C&reate"; "&&" is a plain "&"), as
// Qt and Win32 both read it. A click first gives the form the button's modal result, when it has
// one (which closes a modal form), then runs the click handler. The button is bound to neither
// Enter nor Escape.
#include <functional>

#include "toolkit/ui/Application.h"
#include "toolkit/ui/Control.h"

namespace pawnsmith::ui {

class Button : public Control {
public:
  using ClickHandler = std::function<void(Control& sender)>;

  Button(Form& owner, std::string name) : Control(owner, std::move(name)) {}
  ControlKind Kind() const override { return ControlKind::Button; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }

  ClickHandler OnClick;

  // The user pressed the button.
  void UserClick();

private:
  std::string caption_;
  ModalResult modalResult_ = ModalResult::None;
};

// The caption without its accelerator marks ("C&reate" -> "Create", "A && B" -> "A & B").
std::string StripAccelerator(std::string_view caption);

}  // namespace pawnsmith::ui
