#pragma once
// The folder of the running program: the process's main executable, never a library it loaded.
#include <string>

namespace pawnsmith::platform {

// The folder with its trailing separator ("\" on Windows, "/" elsewhere), in 8-bit text.
// Throws pawnsmith::EInOutError when the system cannot tell.
std::string ProgramFolder();

}  // namespace pawnsmith::platform
