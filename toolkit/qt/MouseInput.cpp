/*
 * Translates a Qt mouse event into the model's event, with the position rounded to whole pixels
 * and modifiers and held buttons packed into one flag set.
 */
#include "toolkit/qt/MouseInput.h"

#include <QMouseEvent>

namespace pawnsmith::qt {

ui::MouseEvent ToMouseEvent(const QMouseEvent& event) {
  ui::MouseEvent result;
  const QPoint position = event.position().toPoint();
  result.X = position.x();
  result.Y = position.y();
  switch (event.button()) {
    case Qt::LeftButton: result.Button = ui::MouseButton::Left; break;
    case Qt::RightButton: result.Button = ui::MouseButton::Right; break;
    case Qt::MiddleButton: result.Button = ui::MouseButton::Middle; break;
    default: result.Button = ui::MouseButton::None; break;
  }
  // button() names the button that caused the event, buttons() those held. A left press with Shift
  // gives Button Left and the flags Shift and Left; a move with the left button down gives Button
  // None but still the Left flag.
  unsigned flags = 0;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::ShiftModifier) flags |= ui::ShiftState::Shift;
  if (modifiers & Qt::ControlModifier) flags |= ui::ShiftState::Ctrl;
  if (modifiers & Qt::AltModifier) flags |= ui::ShiftState::Alt;
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) flags |= ui::ShiftState::Left;
  if (buttons & Qt::RightButton) flags |= ui::ShiftState::Right;
  if (buttons & Qt::MiddleButton) flags |= ui::ShiftState::Middle;
  result.Shift = ui::ShiftState(flags);
  return result;
}

}  // namespace pawnsmith::qt
