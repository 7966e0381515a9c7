#pragma once
// Read-only access to the per-user settings store (the Windows registry under
// HKEY_CURRENT_USER). Other systems have none: SystemRegistry() gives nullptr there.
#include <memory>
#include <string>
#include <string_view>

#include "base/Errors.h"

namespace pawnsmith::platform {

// A value that cannot be read as a string (another type, or a failing read).
class RegistryError : public Error {
public:
  using Error::Error;
};

class RegistryKey {
public:
  virtual ~RegistryKey() = default;
  // A plain or expandable string value exactly as stored (no expansion); the empty text for a
  // missing value. Throws RegistryError for a value of another type or a failing read.
  virtual std::string ReadString(std::string_view valueName) const = 0;
};

class Registry {
public:
  virtual ~Registry() = default;
  // Opens a key below HKEY_CURRENT_USER for reading only. A leading "\" is allowed and
  // ignored. nullptr when the key cannot be opened (for example, when it does not exist).
  virtual std::unique_ptr<RegistryKey> OpenCurrentUserKey(std::string_view path) const = 0;
};

// The system's registry, or nullptr on systems that have none.
std::unique_ptr<Registry> SystemRegistry();

}  // namespace pawnsmith::platform
