#pragma once
// The module this code is linked into: the plug-in DLL inside a host, or a test program. Window
// classes belong to it, so that they never clash with the host's.
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

HINSTANCE ModuleInstance();

}  // namespace pawnsmith::win32
