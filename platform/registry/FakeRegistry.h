#pragma once
// An in-memory registry for tests: keys and values set by the test, names compared without
// regard to case like the real one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"

namespace pawnsmith::platform {

class FakeRegistry : public Registry {
public:
  enum class Type { String, ExpandString, DWord, Binary, MultiString };
  struct Value {
    Type Kind = Type::String;
    std::string Data;
  };

  void SetString(std::string_view key, std::string_view name, std::string_view value);
  void SetExpandString(std::string_view key, std::string_view name, std::string_view value);
  void SetDWord(std::string_view key, std::string_view name, std::uint32_t value);
  void SetValue(std::string_view key, std::string_view name, Value value);
  void AddKey(std::string_view key);

  std::unique_ptr<RegistryKey> OpenCurrentUserKey(std::string_view path) const override;

  // Every path OpenCurrentUserKey was asked for, as given.
  mutable std::vector<std::string> OpenedPaths;

private:
  static std::string Normalise(std::string_view path);
  std::map<std::string, std::map<std::string, Value>> keys_;  // by upper-case names
};

}  // namespace pawnsmith::platform
