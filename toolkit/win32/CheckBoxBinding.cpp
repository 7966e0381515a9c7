// A check box: a BUTTON of style BS_CHECKBOX, which Windows does not flip by itself; each click
// goes to the model, and the window shows the state the model then holds.
#include "toolkit/ui/CheckBox.h"
#include "toolkit/win32/ControlBinding.h"

namespace pawnsmith::win32 {

namespace {

class CheckBoxBinding : public ControlBinding {
public:
  CheckBoxBinding(ui::CheckBox& box, FormWindow& form) : ControlBinding(box, form), box_(box) {
    CreateChild("BUTTON", "", BS_CHECKBOX | WS_TABSTOP | WS_GROUP, 0);
  }

  bool TabStop() const override { return true; }

  void OnCommand(WORD code) override {
    if (code == BN_CLICKED && !Mirroring()) UserAction([this] { box_.UserClick(); });
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Caption) SetWindowTextA(Handle(), box_.Caption().c_str());
    // Attaching mirrors the caption, not the state: both come with it.
    if (aspect == ui::Aspect::Caption || aspect == ui::Aspect::Checked)
      SendMessageA(Handle(), BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }

private:
  ui::CheckBox& box_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindCheckBox(ui::Control& control, FormWindow& form) {
  return std::make_unique<CheckBoxBinding>(dynamic_cast<ui::CheckBox&>(control), form);
}

}  // namespace pawnsmith::win32
