// The registry backend against the registry itself (wine's, when the tests run there).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/registry/Registry.h"

namespace pawnsmith {
namespace {

// Has no leading backslash, as RegCreateKeyExA gets it; the tests put one in front for
// OpenCurrentUserKey.
constexpr const char* kKey = "Software\\Pawnsmith Tests\\TfrOptions";

class Win32RegistryTest : public testing::Test {
protected:
  void SetUp() override {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // The size of a string counts its closing zero: "C:\LDraw" has 8 characters and is stored with
    // 9.
    auto set = [&](const char* name, DWORD type, const void* data, DWORD size) {
      RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    };
    set("plain", REG_SZ, "C:\\LDraw", 9);
    set("expandable", REG_EXPAND_SZ, "%USERPROFILE%\\LDraw", 20);
    set("empty", REG_SZ, "", 1);
    const DWORD number = 7;
    set("number", REG_DWORD, &number, sizeof number);
    set("binary", REG_BINARY, "ab", 2);
    RegCloseKey(key);
  }
  // Deletes the parent key with all below it, so nothing stays behind in the user's registry.
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Pawnsmith Tests"); }
};

TEST_F(Win32RegistryTest, ReadsStringsAsStoredAndRefusesOtherTypes) {
  const auto registry = platform::SystemRegistry();
  ASSERT_NE(registry, nullptr);
  const auto key = registry->OpenCurrentUserKey(std::string("\\") + kKey);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ReadString("plain"), "C:\\LDraw");
  EXPECT_EQ(key->ReadString("PLAIN"), "C:\\LDraw");
  // The variable comes back unexpanded, as it was stored.
  EXPECT_EQ(key->ReadString("expandable"), "%USERPROFILE%\\LDraw");
  EXPECT_EQ(key->ReadString("empty"), "");
  // A missing value reads like an empty one, while a value of another type throws.
  EXPECT_EQ(key->ReadString("missing"), "");
  EXPECT_THROW(key->ReadString("number"), platform::RegistryError);
  EXPECT_THROW(key->ReadString("binary"), platform::RegistryError);
}

TEST_F(Win32RegistryTest, AMissingKeyCannotBeOpened) {
  const auto registry = platform::SystemRegistry();
  // SetUp has created the parent, so only the last part is missing; that gives null, not an
  // exception.
  EXPECT_EQ(registry->OpenCurrentUserKey("\\Software\\Pawnsmith Tests\\Nowhere"), nullptr);
}

}  // namespace
}  // namespace pawnsmith
