#include "toolkit/win32/ModuleInstance.h"

#include "base/Errors.h"

namespace pawnsmith::win32 {

HINSTANCE ModuleInstance() {
  HMODULE module = nullptr;
  // The address of this very function lies in our module, whatever loaded it; no DllMain needed.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&ModuleInstance), &module))
    throw Error("Cannot find the Pawnsmith module (error " + std::to_string(GetLastError()) + ")");
  return module;
}

}  // namespace pawnsmith::win32
