// The preview's place in a dialog of any size.
#include "dialog/PreviewLayout.h"

#include <algorithm>

namespace pawnsmith {

namespace {

// How large a figure shaped like the preview's first place shows in bounds.
double Scale(const ui::Bounds& b) {
  return std::min(static_cast<double>(b.Width) / kPreviewPlace.Width, static_cast<double>(b.Height) / kPreviewPlace.Height);
}

}  // namespace

ui::Bounds PreviewBounds(int clientWidth, int clientHeight, int firstWidth) {
  // The controls below the preview's place leave it no room downwards there.
  const int gainedWidth = std::max(0, clientWidth - firstWidth);
  const ui::Bounds stretched{kPreviewPlace.Left, kPreviewPlace.Top, kPreviewPlace.Width + gainedWidth,
                             kPreviewPlace.Height};
  const ui::Bounds column{firstWidth, kPreviewMargin, gainedWidth - kPreviewMargin, clientHeight - 2 * kPreviewMargin};
  return column.Width > 0 && column.Height > 0 && Scale(column) > Scale(stretched) ? column : stretched;
}

}  // namespace pawnsmith
