#pragma once
// A picture's rows, filtered as PNG filters them, as one zlib stream compressed in bands of rows
// side by side: each band filters and deflates its rows on its own (a row's filter reads the row
// above it, also across a band's start) and ends on a byte boundary (a sync flush), so that the
// bands laid end to end, behind one header and before one checksum, are a single valid stream.
// At 800 x 800 one thread took about 3.4 ms for what four take in 1.9.
#include <optional>
#include <string>

#include "app/render/PngEncoding.h"

namespace pawnsmith::app {

// Nothing when zlib fails (out of memory): the caller then compresses the rows itself.
std::optional<std::string> DeflateRowsInBands(const Picture& picture, PngCompression compression);

}  // namespace pawnsmith::app
