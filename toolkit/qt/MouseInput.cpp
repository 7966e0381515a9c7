/*
 * Translates Qt mouse and wheel events into the model's mouse event, with the position rounded to
 * whole pixels in the receiving widget. Both overloads take held keys and buttons from ShiftOf, so
 * a press and a wheel turn report them alike.
 */
#include "toolkit/qt/MouseInput.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace pawnsmith::qt {

namespace {

ui::ShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  unsigned flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= ui::ShiftState::Shift;
  if (modifiers & Qt::ControlModifier) flags |= ui::ShiftState::Ctrl;
  if (modifiers & Qt::AltModifier) flags |= ui::ShiftState::Alt;
  if (buttons & Qt::LeftButton) flags |= ui::ShiftState::Left;
  if (buttons & Qt::RightButton) flags |= ui::ShiftState::Right;
  if (buttons & Qt::MiddleButton) flags |= ui::ShiftState::Middle;
  return ui::ShiftState(flags);
}

}  // namespace

ui::MouseEvent ToMouseEvent(const QWheelEvent& event) {
  ui::MouseEvent result;
  const QPoint position = event.position().toPoint();
  result.X = position.x();
  result.Y = position.y();
  result.Shift = ShiftOf(event.modifiers(), event.buttons());
  // Qt counts eighths of a degree, 120 a notch, as the platform does.
  result.WheelDelta = event.angleDelta().y();
  return result;
}

ui::MouseEvent ToMouseEvent(const QMouseEvent& event) {
  ui::MouseEvent result;
  const QPoint position = event.position().toPoint();
  result.X = position.x();
  result.Y = position.y();
  // This is the button that caused the event, not the ones held. Qt gives NoButton for a move, so
  // dragging with the left button yields None here while Shift still carries Left.
  switch (event.button()) {
    case Qt::LeftButton: result.Button = ui::MouseButton::Left; break;
    case Qt::RightButton: result.Button = ui::MouseButton::Right; break;
    case Qt::MiddleButton: result.Button = ui::MouseButton::Middle; break;
    default: result.Button = ui::MouseButton::None; break;
  }
  result.Shift = ShiftOf(event.modifiers(), event.buttons());
  return result;
}

}  // namespace pawnsmith::qt
