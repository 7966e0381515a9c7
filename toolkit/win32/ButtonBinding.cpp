// A push button. Windows reads the caption's "&" marks as the model does, so "C&reate" answers
// Alt+R through the dialog manager. It is nobody's default button (BS_PUSHBUTTON).
#include "toolkit/ui/Button.h"
#include "toolkit/win32/ControlBinding.h"

namespace pawnsmith::win32 {

namespace {

class ButtonBinding : public ControlBinding {
public:
  ButtonBinding(ui::Button& button, FormWindow& form) : ControlBinding(button, form), button_(button) {
    // Each control is a group of its own: the arrow keys never move the focus between buttons.
    CreateChild("BUTTON", "", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0);
  }

  bool TabStop() const override { return true; }

  void OnCommand(WORD code) override {
    if (code == BN_CLICKED) UserAction([this] { button_.UserClick(); });
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Caption) SetWindowTextA(Handle(), button_.Caption().c_str());
  }

private:
  ui::Button& button_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindButton(ui::Control& control, FormWindow& form) {
  return std::make_unique<ButtonBinding>(dynamic_cast<ui::Button&>(control), form);
}

}  // namespace pawnsmith::win32
