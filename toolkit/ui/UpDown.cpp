/*
 * Reports arrow presses to OnClick after the user access check, and orientation changes as a
 * layout change.
 */
#include "toolkit/ui/UpDown.h"

namespace pawnsmith::ui {

void UpDown::SetOrientation(Orientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  Changed(Aspect::Layout);
}

void UpDown::UserClick(StepDirection direction) {
  RequireUserAccess("press an arrow of");
  if (OnClick) Raise([&] { OnClick(*this, direction); });
}

}  // namespace pawnsmith::ui
