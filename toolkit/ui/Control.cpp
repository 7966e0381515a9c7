/*
 * Keeps a control's state and tells the change hook about real changes only: each setter drops an
 * equal value and stores a new one before calling Changed, so the hook reads the new state.
 */
#include "toolkit/ui/Control.h"

#include "toolkit/ui/Form.h"

namespace pawnsmith::ui {

void Control::SetBounds(int left, int top, int width, int height) {
  Bounds b{left, top, width, height};
  if (b == bounds_) return;
  bounds_ = b;
  Changed(Aspect::Bounds);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(Aspect::Visible);
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed(Aspect::Enabled);
}

void Control::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  Changed(Aspect::Hint);
}

void Control::SetFontSize(int points) {
  if (points == font_.Size) return;
  font_.Size = points;
  Changed(Aspect::Font);
}

void Control::SetFontColor(ColorRef color) {
  if (color == font_.Color) return;
  font_.Color = color;
  Changed(Aspect::Font);
}

void Control::RequireUserAccess(const char* action) const {
  auto refuse = [&](const char* why) {
    throw UserActionRefused(std::string("Cannot ") + action + " " + Name() + ": " + why);
  };
  if (!Visible()) refuse("it is hidden");
  if (!Enabled()) refuse("it is disabled");
  // The result counts only while the form is showing: a form driven without ShowModal, or one
  // whose ShowModal has returned, keeps its last result and still takes user actions.
  if (Owner().Showing() && Owner().GetModalResult() != ModalResult::None) refuse("the form is closed");
}

void Control::Raise(const std::function<void()>& handler) { Owner().Guard(handler); }

}  // namespace pawnsmith::ui
