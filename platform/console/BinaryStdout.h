#pragma once
// Standard output without line-end translation, so that CR LF text reaches a file or pipe as
// it stands.

namespace pawnsmith::platform {

// Does nothing where the C library never translates line ends.
void SetStdoutBinary();

}  // namespace pawnsmith::platform
