#include "ldraw/DATTriangle.h"

namespace pawnsmith {

// The state the default line "3 0 0 0 0 0 0 0 0 0 0" gives, set without reading it.
TDATTriangle::TDATTriangle() { lineType_ = 3; }

}  // namespace pawnsmith
