/*
 * On Windows, switches the descriptor under stdout to binary mode for the whole process.
 */
#include "platform/console/BinaryStdout.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace pawnsmith::platform {

void SetStdoutBinary() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace pawnsmith::platform
