/*
 * Routes four kinds of mouse input through Deliver, which checks access before raising the
 * matching handler.
 */
#include "toolkit/ui/PaintBox.h"

namespace pawnsmith::ui {

void PaintBox::Deliver(const MouseHandler& handler, const MouseEvent& event, const char* action) {
  // Comes before the handler test, so the access rule applies even when no handler is set.
  RequireUserAccess(action);
  if (handler) Raise([&] { handler(*this, event); });
}

void PaintBox::UserMouseDown(const MouseEvent& event) { Deliver(OnMouseDown, event, "press the mouse on"); }
void PaintBox::UserMouseMove(const MouseEvent& event) { Deliver(OnMouseMove, event, "move the mouse on"); }
void PaintBox::UserDoubleClick(const MouseEvent& event) { Deliver(OnDoubleClick, event, "double-click"); }
void PaintBox::UserMouseWheel(const MouseEvent& event) { Deliver(OnMouseWheel, event, "turn the mouse wheel on"); }

}  // namespace pawnsmith::ui
