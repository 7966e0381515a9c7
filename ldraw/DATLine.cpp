#include "ldraw/DATLine.h"

namespace pawnsmith {

// The state the default line "2 0 0 0 0 0 0 0" gives, set without reading it.
TDATLine::TDATLine() { lineType_ = 2; }

}  // namespace pawnsmith
