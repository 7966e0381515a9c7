// The built plug-in, loaded the way a host loads it.
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>
#endif

#include "plugin/PluginExports.h"
#include "platform/library/SharedLibrary.h"
#include "tests/process/RecordArgsStandIn.h"

namespace pawnsmith {
namespace {

class PluginLibrary : public ::testing::Test {
protected:
  platform::SharedLibrary library{PAWNSMITH_PLUGIN_PATH};
};

TEST_F(PluginLibrary, PluginInfoAnswersThroughTheExportedName) {
  auto info = reinterpret_cast<PluginInfoProc>(library.Symbol("Plugin_Info"));
  ASSERT_NE(info, nullptr);
  std::array<char, 300> buffer{};
  info(1, buffer.data(), 255);
  EXPECT_STREQ(buffer.data(), "Pawnsmith");
  info(2, buffer.data(), 255);
  EXPECT_STREQ(buffer.data(), "1.5");
  // Only the low 8 bits of each word count: 0x101 is type 1, 256 is length 0, 300 is 44.
  info(0x101, buffer.data(), 5);
  EXPECT_STREQ(buffer.data(), "Pawns");
  info(1, buffer.data(), 256);
  EXPECT_STREQ(buffer.data(), "");
  info(1, buffer.data(), 300);
  EXPECT_STREQ(buffer.data(), "Pawnsmith");
  info(7, buffer.data(), 255);
  EXPECT_STREQ(buffer.data(), "pluginPawnsmith");
}

TEST_F(PluginLibrary, PluginInfoGivesAllSevenDescriptorsCutAtTheMaximumLength) {
  auto info = reinterpret_cast<PluginInfoProc>(library.Symbol("Plugin_Info"));
  ASSERT_NE(info, nullptr);
  const std::vector<std::pair<std::uint32_t, std::string>> descriptors = {
      {1, "Pawnsmith"},
      {2, "1.5"},
      {3, "Generate a Minifig"},
      {4, "The Pawnsmith developers"},
      {5, "Email: pawnsmith@users.noreply.github.com"},
      {6, "0"},
      {0, "pluginPawnsmith"},
      {7, "pluginPawnsmith"},
      {255, "pluginPawnsmith"},
  };
  for (const auto& [type, text] : descriptors) {
    for (const std::uint32_t length : {255u, 3u, 1u, 0u}) {
      std::array<char, 300> buffer;
      buffer.fill('#');
      info(type, buffer.data(), length);
      const std::string expected = text.substr(0, length);
      EXPECT_EQ(std::string(buffer.data()), expected) << "type " << type << ", length " << length;
      EXPECT_EQ(buffer[expected.size() + 1], '#') << "wrote past the NUL for type " << type;
    }
  }
}

// The host's callback: a plain function with the host's calling convention.
std::optional<std::pair<std::string, std::string>> returned;
void PAWNSMITH_STDCALL ReturnText(const char* text, const char* second) {
  returned.emplace(text ? text : "(null)", second ? second : "(null)");
}

TEST_F(PluginLibrary, ProcessTextWithNobodyAtTheDialogHandsTheTextBackUnchanged) {
  // Without a user interface the dialog closes as by its close box. Nothing may find a real
  // library to write the live file into.
  // Nor may it find a display: on a desktop the dialog would open and wait for a user.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* name : {"LDRAWDIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    test::SetEnvironment(name, nullptr);
  }
  auto process = reinterpret_cast<ProcessTextProc>(library.Symbol("ProcessText"));
  ASSERT_NE(process, nullptr);
#ifdef _WIN32
  // Wine reads the display from the environment it started with: where it has one, the dialog
  // opens for real, and nobody at it means the window is closed as by Alt+F4.
  std::atomic<bool> done{false};
  std::thread nobody([&] {
    while (!done) {
      if (HWND dialog = FindWindowA("PawnsmithForm", "Pawnsmith")) PostMessageA(dialog, WM_CLOSE, 0, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  struct Join {
    std::atomic<bool>& done;
    std::thread& thread;
    ~Join() {
      done = true;
      thread.join();
    }
  } join{done, nobody};
#endif
  returned.reset();
  process("0 Untitled\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n", "second", 0, 0, 0, 0, ReturnText);
  ASSERT_TRUE(returned);
  EXPECT_EQ(returned->first, "0 Untitled\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n");
  EXPECT_EQ(returned->second, "second");
  returned.reset();
  process(nullptr, nullptr, 0, 0, 0, 0, ReturnText);
  ASSERT_TRUE(returned);
  EXPECT_EQ(returned->first, "");
  EXPECT_EQ(returned->second, "");
  for (const auto& [name, value] : saved)
    if (value) test::SetEnvironment(name, value->c_str());
}

#ifdef _WIN32
TEST_F(PluginLibrary, OrdinalsAreOneForProcessTextAndTwoForPluginInfo) {
  EXPECT_EQ(library.SymbolByOrdinal(1), library.Symbol("ProcessText"));
  EXPECT_EQ(library.SymbolByOrdinal(2), library.Symbol("Plugin_Info"));
}
#endif

}  // namespace
}  // namespace pawnsmith
