// An arrow pair: the common controls' up-down control, left and right arrows for a horizontal
// pair (UDS_HORZ), up and down for a vertical one. It has no buddy and keeps no value: each step
// it reports (UDN_DELTAPOS, also the repeats while an arrow is held) is one press in the model,
// and the control's own position is never moved.
#include "toolkit/ui/UpDown.h"
#include "toolkit/win32/ControlBinding.h"
#include "toolkit/win32/Win32Api.h"

#include <commctrl.h>

namespace pawnsmith::win32 {

namespace {

// Any position with room on both sides; it never changes.
constexpr int kRangeMaximum = 100;
constexpr int kPosition = 50;

DWORD OrientationStyle(ui::Orientation orientation) {
  return orientation == ui::Orientation::Horizontal ? UDS_HORZ : 0;
}

class UpDownBinding : public ControlBinding {
public:
  UpDownBinding(ui::UpDown& model, FormWindow& form) : ControlBinding(model, form), model_(model) {
    CreateChild(UPDOWN_CLASSA, "", OrientationStyle(model_.GetOrientation()), 0);
    SendMessageA(Handle(), UDM_SETRANGE32, 0, kRangeMaximum);
    SendMessageA(Handle(), UDM_SETPOS32, 0, kPosition);
  }

  std::optional<LRESULT> OnNotify(const NMHDR& header) override {
    if (header.code != static_cast<UINT>(UDN_DELTAPOS)) return std::nullopt;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    // With the minimum below the maximum, the up and the right arrow count up.
    const ui::StepDirection direction = change.iDelta > 0 ? ui::StepDirection::Up : ui::StepDirection::Down;
    if (change.iDelta != 0) UserAction([&] { model_.UserClick(direction); });
    return 1;  // the position stays
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect != ui::Aspect::Layout) return;
    const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(UDS_HORZ)) | OrientationStyle(model_.GetOrientation());
    if (wanted != style) {
      SetWindowLongPtrA(Handle(), GWL_STYLE, wanted);
      InvalidateRect(Handle(), nullptr, TRUE);
    }
  }

private:
  ui::UpDown& model_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindUpDown(ui::Control& control, FormWindow& form) {
  return std::make_unique<UpDownBinding>(dynamic_cast<ui::UpDown&>(control), form);
}

}  // namespace pawnsmith::win32
