#include "ldraw/DATOpLine.h"

namespace pawnsmith {

// The state the default line "5 0 0 0 0 0 0 0 0 0 0 0 0 0" gives, set without reading it.
TDATOpLine::TDATOpLine() { lineType_ = 5; }

}  // namespace pawnsmith
