// A label: a STATIC control showing the caption as it stands ("&" marks nothing, SS_NOPREFIX),
// with its line breaks, and broken at the label's width when the model wraps words. It catches
// the mouse (SS_NOTIFY), so that a label laid over other controls, as the warning is, covers them
// for the mouse as well as for the eye.
#include "toolkit/ui/Label.h"
#include "toolkit/win32/ControlBinding.h"

namespace pawnsmith::win32 {

namespace {

DWORD WrapStyle(bool wrap) { return wrap ? SS_LEFT : SS_LEFTNOWORDWRAP; }

class LabelBinding : public ControlBinding {
public:
  LabelBinding(ui::Label& label, FormWindow& form) : ControlBinding(label, form), label_(label) {
    CreateChild("STATIC", "", SS_NOPREFIX | SS_NOTIFY | WrapStyle(label.WordWrap()), 0);
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Caption) {
      SetWindowTextA(Handle(), label_.Caption().c_str());
    } else if (aspect == ui::Aspect::Layout) {
      const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
      const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | WrapStyle(label_.WordWrap());
      if (wanted != style) {
        SetWindowLongPtrA(Handle(), GWL_STYLE, wanted);
        InvalidateRect(Handle(), nullptr, TRUE);
      }
    }
  }

private:
  ui::Label& label_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindLabel(ui::Control& control, FormWindow& form) {
  return std::make_unique<LabelBinding>(dynamic_cast<ui::Label&>(control), form);
}

}  // namespace pawnsmith::win32
