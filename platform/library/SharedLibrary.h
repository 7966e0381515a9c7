#pragma once
// Loading a plug-in library the way a host does: by path, then its exports by name or ordinal.
#include <memory>
#include <string>

namespace pawnsmith::platform {

class SharedLibrary {
public:
  // Throws pawnsmith::Error naming the file and the system's reason when it cannot be loaded.
  explicit SharedLibrary(const std::string& path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // nullptr when the library has no such export.
  void* Symbol(const std::string& name) const;
  // Windows export ordinals; nullptr elsewhere or when absent.
  void* SymbolByOrdinal(unsigned ordinal) const;

  // The platform's file name for a library: "PluginPawnsmith.dll" or "PluginPawnsmith.so".
  static std::string FileName(const std::string& baseName);

private:
  void* handle_ = nullptr;
};

}  // namespace pawnsmith::platform
