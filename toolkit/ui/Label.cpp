/*
 * Stores caption and wrapping, and notifies through Changed only when a new value differs from the
 * old.
 */
#include "toolkit/ui/Label.h"

namespace pawnsmith::ui {

void Label::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Aspect::Caption);
}

void Label::SetWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  Changed(Aspect::Layout);
}

}  // namespace pawnsmith::ui
