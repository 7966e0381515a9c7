#pragma once
// A picture's rows, unfiltered, as one zlib stream compressed in bands of rows side by side: each
// band is deflated on its own and ends on a byte boundary (a sync flush), so that the bands laid
// end to end, behind one header and before one checksum, are a single valid stream. At 800 x 800
// one thread took about 3.4 ms for what four take in 1.9.
#include <optional>
#include <string>

#include "app/render/Picture.h"

namespace pawnsmith::app {

// Nothing when zlib fails (out of memory): the caller then compresses the rows itself.
std::optional<std::string> DeflateRowsInBands(const Picture& picture, int level, bool runsOnly);

}  // namespace pawnsmith::app
