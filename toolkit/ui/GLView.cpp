/*
 * Reports a background change only when the colour differs, and passes each frame to OnDrawFrame
 * if set.
 */
#include "toolkit/ui/GLView.h"

namespace pawnsmith::ui {

void GLView::SetBackgroundColor(ColorRef color) {
  if (color == background_) return;
  background_ = color;
  Changed(Aspect::Background);
}

void GLView::DrawFrame(const GLFrame& frame) {
  if (OnDrawFrame) OnDrawFrame(*this, frame);
}

}  // namespace pawnsmith::ui
