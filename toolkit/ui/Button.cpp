/*
 * Applies caption changes and runs a user's click in a fixed order: access check, modal result,
 * handler.
 */
#include "toolkit/ui/Button.h"

#include "toolkit/ui/Form.h"

namespace pawnsmith::ui {

void Button::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Aspect::Caption);
}

void Button::UserClick() {
  RequireUserAccess("click");
  if (modalResult_ != ModalResult::None) Owner().SetModalResult(modalResult_);
  if (OnClick) Raise([&] { OnClick(*this); });
}

std::string StripAccelerator(std::string_view caption) {
  std::string result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // A pair adds one "&" here, and the step below consumes its second half. A lone "&" at the
      // very end adds nothing.
      if (i + 1 < caption.size() && caption[i + 1] == '&') result += '&';
      ++i;
      if (i < caption.size() && caption[i] != '&') result += caption[i];
      continue;
    }
    result += caption[i];
  }
  return result;
}

}  // namespace pawnsmith::ui
