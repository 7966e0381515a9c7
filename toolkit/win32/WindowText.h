#pragma once
// Window text as the 8-bit string the model holds.
#include <string>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

std::string WindowText(HWND window);

}  // namespace pawnsmith::win32
