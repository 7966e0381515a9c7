#pragma once
// Where the preview stands as the dialog grows: every other control keeps its place, and the
// preview takes the room that shows the figure largest, either its own place stretched to the
// right over the room the dialog gained there, or the whole column to the right of the
// controls, from the top of the client area to its bottom.
#include "toolkit/ui/Control.h"

namespace pawnsmith {

// The preview's place at the dialog's first size.
inline constexpr ui::Bounds kPreviewPlace{608, 120, 177, 249};
// The controls end this far left of the client area's first width; the column beyond them
// keeps this margin all round.
inline constexpr int kPreviewMargin = 7;

// The preview's bounds in a client area of that size, for a dialog whose first client width
// was firstWidth.
ui::Bounds PreviewBounds(int clientWidth, int clientHeight, int firstWidth);

}  // namespace pawnsmith
