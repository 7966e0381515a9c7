/*
 * Reads string values below HKEY_CURRENT_USER through the ANSI registry functions. Win32Registry
 * opens a key and passes the handle to a Win32Key, which owns it and closes it on destruction.
 * ReadString asks for type and size first and for the data second; a missing value at the first
 * step gives empty text, and other failures become RegistryError.
 */
#include <windows.h>

#include <vector>

#include "platform/registry/Registry.h"

namespace pawnsmith::platform {

namespace {

class Win32Key : public RegistryKey {
public:
  explicit Win32Key(HKEY key) : key_(key) {}
  ~Win32Key() override { RegCloseKey(key_); }
  // A copy would close the same handle a second time.
  Win32Key(const Win32Key&) = delete;
  Win32Key& operator=(const Win32Key&) = delete;

  std::string ReadString(std::string_view valueName) const override {
    const std::string name(valueName);
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size);
    if (rc == ERROR_FILE_NOT_FOUND) return {};
    if (rc != ERROR_SUCCESS) throw Failure(name, rc);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
      throw RegistryError("Invalid data type for '" + name + "'");
    // The extra byte keeps the buffer from being empty when the stored size is 0, so data() points
    // at real storage.
    std::vector<char> data(size + 1, '\0');
    DWORD got = size;
    rc = RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &got);
    if (rc != ERROR_SUCCESS) throw Failure(name, rc);
    // The value may have been replaced between the two calls, so the type is checked again.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
      throw RegistryError("Invalid data type for '" + name + "'");
    // Uses the length from the second read: "abc" stored with its zero gives 4 bytes, trimmed
    // below to 3.
    std::string value(data.data(), got);
    // The stored size counts the terminating zero, when the writer stored one.
    while (!value.empty() && value.back() == '\0') value.pop_back();
    return value;
  }

private:
  static RegistryError Failure(const std::string& name, LONG rc) {
    return RegistryError("Cannot read the registry value '" + name + "' (error " +
                         std::to_string(rc) + ")");
  }
  HKEY key_;
};

class Win32Registry : public Registry {
public:
  std::unique_ptr<RegistryKey> OpenCurrentUserKey(std::string_view path) const override {
    // RegOpenKeyEx wants the path relative to the root, without a leading separator.
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    const std::string subKey(path);
    HKEY key = nullptr;
    // Any failure gives nullptr, a refused access as much as a missing key.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return nullptr;
    return std::make_unique<Win32Key>(key);
  }
};

}  // namespace

std::unique_ptr<Registry> SystemRegistry() { return std::make_unique<Win32Registry>(); }

}  // namespace pawnsmith::platform
