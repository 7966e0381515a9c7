#include "ldraw/DATQuad.h"

namespace pawnsmith {

// The state the default line "4 0 0 0 0 0 0 0 0 0 0 0 0 0" gives, set without reading it.
TDATQuad::TDATQuad() { lineType_ = 4; }

}  // namespace pawnsmith
