#pragma once
// Mouse input of a paint box as the model takes it: position in the control, the button, and the
// held buttons and modifier keys. A double-click reaches the control as the double-click event
// followed by the press it consists of, the order the platform's controls report it in.
#include <QWidget>
#include <functional>

#include "toolkit/ui/Mouse.h"

class QMouseEvent;
class QWheelEvent;

namespace pawnsmith::qt {

enum class MouseAction { Press, Move, DoubleClick, Wheel };

using MouseHandler = std::function<void(MouseAction, const ui::MouseEvent&)>;

ui::MouseEvent ToMouseEvent(const QMouseEvent& event);
ui::MouseEvent ToMouseEvent(const QWheelEvent& event);

// Forwards a widget's mouse events to a handler; both paint-box widgets use it.
class MouseForwarder {
public:
  void SetHandler(MouseHandler handler) { handler_ = std::move(handler); }
  void Press(const QMouseEvent& event) { Send(MouseAction::Press, event); }
  void Move(const QMouseEvent& event) { Send(MouseAction::Move, event); }
  void DoubleClick(const QMouseEvent& event) {
    Send(MouseAction::DoubleClick, event);
    Send(MouseAction::Press, event);
  }
  void Wheel(const QWheelEvent& event) {
    if (handler_) handler_(MouseAction::Wheel, ToMouseEvent(event));
  }

private:
  void Send(MouseAction action, const QMouseEvent& event) {
    if (handler_) handler_(action, ToMouseEvent(event));
  }
  MouseHandler handler_;
};

}  // namespace pawnsmith::qt
