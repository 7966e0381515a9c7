/*
 * Keeps keys and values in nested maps whose names are folded to upper case both when stored and
 * when looked up, so case never matters. The typed setters go through SetValue, which creates the
 * key if needed. OpenCurrentUserKey hands out a FakeKey that answers reads from its own copy of
 * the values.
 */
#include "platform/registry/FakeRegistry.h"

namespace pawnsmith::platform {

namespace {

std::string Upper(std::string_view text) {
  std::string s(text);
  // ASCII only, whatever the process locale: the registry's own folding of the names used here.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

class FakeKey : public RegistryKey {
public:
  explicit FakeKey(const std::map<std::string, FakeRegistry::Value>& values) : values_(values) {}
  std::string ReadString(std::string_view valueName) const override {
    const auto it = values_.find(Upper(valueName));
    if (it == values_.end()) return {};
    const auto kind = it->second.Kind;
    if (kind != FakeRegistry::Type::String && kind != FakeRegistry::Type::ExpandString)
      throw RegistryError("Invalid data type for '" + std::string(valueName) + "'");
    return it->second.Data;
  }

private:
  // A copy, so an open key neither sees later changes to the registry nor depends on its lifetime.
  std::map<std::string, FakeRegistry::Value> values_;
};

}  // namespace

// Both "\Software\X" and "software\x" become "SOFTWARE\X"; a trailing backslash stays and makes a
// different key.
std::string FakeRegistry::Normalise(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  return Upper(path);
}

// Indexing creates an empty key, or leaves an existing one with its values.
void FakeRegistry::AddKey(std::string_view key) { keys_[Normalise(key)]; }

void FakeRegistry::SetValue(std::string_view key, std::string_view name, Value value) {
  keys_[Normalise(key)][Upper(name)] = std::move(value);
}

void FakeRegistry::SetString(std::string_view key, std::string_view name, std::string_view value) {
  SetValue(key, name, {Type::String, std::string(value)});
}

void FakeRegistry::SetExpandString(std::string_view key, std::string_view name,
                                   std::string_view value) {
  SetValue(key, name, {Type::ExpandString, std::string(value)});
}

void FakeRegistry::SetDWord(std::string_view key, std::string_view name, std::uint32_t value) {
  std::string bytes(4, '\0');
  // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  SetValue(key, name, {Type::DWord, bytes});
}

std::unique_ptr<RegistryKey> FakeRegistry::OpenCurrentUserKey(std::string_view path) const {
  // Noted before the lookup, so failed opens are listed too.
  OpenedPaths.emplace_back(path);
  const auto it = keys_.find(Normalise(path));
  if (it == keys_.end()) return nullptr;
  return std::make_unique<FakeKey>(it->second);
}

}  // namespace pawnsmith::platform
