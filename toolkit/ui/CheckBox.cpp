// A check box's state and the user's click on it.
#include "toolkit/ui/CheckBox.h"

namespace pawnsmith::ui {

void CheckBox::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Aspect::Caption);
}

void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed(Aspect::Checked);
}

void CheckBox::UserClick() {
  RequireUserAccess("click");
  SetChecked(!checked_);
  if (OnClick) Raise([&] { OnClick(*this); });
}

}  // namespace pawnsmith::ui
