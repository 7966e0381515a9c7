#pragma once
// Writing all of a byte range to a POSIX file descriptor, through short writes and interrupted
// calls (files, pipes). POSIX only.
#include <string_view>

namespace pawnsmith::platform {

// False when the descriptor takes no more (errno says why).
bool WriteAll(int descriptor, std::string_view bytes);

}  // namespace pawnsmith::platform
