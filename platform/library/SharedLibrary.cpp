/*
 * Wraps the system's library loader, LoadLibrary on Windows and dlopen elsewhere, in an object
 * that holds the library open for its lifetime. A failed load throws from the constructor, so a
 * finished object has a valid handle for lookups and for the release in the destructor. Pointers
 * obtained from it must not be used after it is gone.
 */
#include "platform/library/SharedLibrary.h"

#include "base/Errors.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace pawnsmith::platform {

#ifdef _WIN32

SharedLibrary::SharedLibrary(const std::string& path) {
  handle_ = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
  if (!handle_)
    throw Error("Cannot load the library " + path + " (error " + std::to_string(GetLastError()) + ")");
}

SharedLibrary::~SharedLibrary() { FreeLibrary(reinterpret_cast<HMODULE>(handle_)); }

void* SharedLibrary::Symbol(const std::string& name) const {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name.c_str()));
}

void* SharedLibrary::SymbolByOrdinal(unsigned ordinal) const {
  // The ordinal travels in the low 16 bits of the name pointer, so larger values are cut off.
  return reinterpret_cast<void*>(
      GetProcAddress(reinterpret_cast<HMODULE>(handle_), MAKEINTRESOURCEA(ordinal)));
}

std::string SharedLibrary::FileName(const std::string& baseName) { return baseName + ".dll"; }

#else

SharedLibrary::SharedLibrary(const std::string& path) {
  // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
  // the exports from serving libraries loaded later.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // Read once, because dlerror clears the message it returns, and a second call could give null.
    const char* reason = dlerror();
    throw Error("Cannot load the library " + path + (reason ? std::string(" (") + reason + ")" : ""));
  }
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::Symbol(const std::string& name) const { return dlsym(handle_, name.c_str()); }

void* SharedLibrary::SymbolByOrdinal(unsigned) const { return nullptr; }

std::string SharedLibrary::FileName(const std::string& baseName) { return baseName + ".so"; }

#endif

}  // namespace pawnsmith::platform
