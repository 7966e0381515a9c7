#pragma once
// A control whose content the backend draws itself (the OpenGL view derives from it) and which
// takes mouse input. A backend reports the events in the order the platform delivers them (a
// double-click comes after the press that began it).
#include <functional>

#include "toolkit/ui/Control.h"
#include "toolkit/ui/Mouse.h"

namespace pawnsmith::ui {

class PaintBox : public Control {
public:
  using MouseHandler = std::function<void(Control& sender, const MouseEvent& event)>;

  PaintBox(Form& owner, std::string name) : Control(owner, std::move(name)) {}
  ControlKind Kind() const override { return ControlKind::PaintBox; }

  MouseHandler OnMouseDown;
  MouseHandler OnMouseMove;
  MouseHandler OnDoubleClick;
  MouseHandler OnMouseWheel;  // the event's WheelDelta says how far

  void UserMouseDown(const MouseEvent& event);
  void UserMouseMove(const MouseEvent& event);
  void UserDoubleClick(const MouseEvent& event);
  void UserMouseWheel(const MouseEvent& event);

  // Asks the backend to draw the content again.
  void Invalidate() { Changed(Aspect::Repaint); }

private:
  void Deliver(const MouseHandler& handler, const MouseEvent& event, const char* action);
};

}  // namespace pawnsmith::ui
