// The built plug-in, loaded the way the host loads it (LoadLibrary, GetProcAddress), shows its
// dialog as a window of its own module; a second thread finds it by its caption and presses a
// button as the user would.
//
// With PAWNSMITH_INSTALLED_FIGURE set (the release package's test), this program is a host into
// whose folder a user unpacked the package: it loads Plugins\PluginPawnsmith.dll beside itself with
// the shipped Plugins\MiniPart.ini, and "Create" must hand back the figure text in the file that
// the variable names.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "toolkit/win32/Win32Application.h"
#include "toolkit/win32/WindowClasses.h"
#include "plugin/PluginExports.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/support/MissingDependency.h"
#include "tests/win32/Win32TestSupport.h"

namespace pawnsmith::test {
namespace {

namespace fs = std::filesystem;

std::optional<std::pair<std::string, std::string>> returned;
void PAWNSMITH_STDCALL ReturnText(const char* text, const char* second) {
  returned.emplace(text ? text : "(null)", second ? second : "(null)");
}

fs::path ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

// The file with the installed plug-in's expected figure; empty when testing the build's plug-in.
std::string InstalledFigureFile() {
  const char* file = std::getenv("PAWNSMITH_INSTALLED_FIGURE");
  return file ? file : "";
}

class Win32PluginTest : public ::testing::Test {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_SHARED_LDRAW();
    try {
      win32::Win32Application windows;
    } catch (const std::exception& e) {
      PAWNSMITH_SKIP_WITHOUT("a display for wine", "Windows opens no window here (" << e.what() << ")");
    }
    // This program is the host: its settings file and the plug-in's catalogue lie beside it.
    const fs::path host = ProgramFolder();
    const bool installed = !InstalledFigureFile().empty();
    if (!installed) {
      fs::create_directories(host / "Plugins");
      WriteTextFile(host / "Plugins" / "MiniPart.ini", kTestMiniPart);
    }
    WriteTextFile(host / "KVED.ini", "[TfrOptions]\r\nedLDrawDir_Text=" + Win32LDrawFolder().string() + "\r\n");

    const std::string plugin = installed ? (host / "Plugins" / "PluginPawnsmith.dll").string() : PAWNSMITH_PLUGIN_PATH;
    library_ = LoadLibraryA(plugin.c_str());
    ASSERT_NE(library_, nullptr) << "cannot load " << plugin << " (error " << GetLastError() << ")";
    process_ = reinterpret_cast<ProcessTextProc>(reinterpret_cast<void*>(GetProcAddress(library_, "ProcessText")));
    ASSERT_NE(process_, nullptr);

    hostWindow_ = CreateWindowExA(0, "STATIC", "Kelvra", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hostWindow_, nullptr);
    SetActiveWindow(hostWindow_);
  }

  void TearDown() override {
    if (hostWindow_) DestroyWindow(hostWindow_);
    if (library_) FreeLibrary(library_);
  }

  // Runs ProcessText while a second thread waits for the dialog and presses the button.
  void Activate(const char* text, const char* second, const char* button) {
    const DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> pressed{false};
    std::thread user([&] {
      HWND form = nullptr;
      // Found as soon as it exists, but shown only once all its controls are there.
      const bool shown = WaitUntil(
          [&] {
            form = FindWindowA(win32::kFormWindowClass, "Pawnsmith");
            return form && IsWindowVisible(form);
          },
          120s);
      if (!shown) {
        ADD_FAILURE() << "the dialog did not show within two minutes";
        // Whatever holds the host up (a message box) gets its answer, so that the test ends.
        if (HWND box = FindThreadWindow(uiThread, "#32770")) {
          ADD_FAILURE() << "a message box came up: " << DialogBoxText(box);
          PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        return;
      }
      EXPECT_EQ(GetWindow(form, GW_OWNER), hostWindow_);
      EXPECT_FALSE(IsWindowEnabled(hostWindow_));
      HWND target = FindWindowExA(form, nullptr, "Button", button);
      if (!target) {
        ADD_FAILURE() << "no button " << button;
        PostMessageA(form, WM_CLOSE, 0, 0);
        return;
      }
      SendMessageA(target, BM_CLICK, 0, 0);
      pressed = true;
    });
    returned.reset();
    process_(text, second, 0, 0, 0, 0, ReturnText);
    user.join();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(IsWindowEnabled(hostWindow_));
    EXPECT_EQ(GetActiveWindow(), hostWindow_);
    EXPECT_EQ(FindWindowA(win32::kFormWindowClass, "Pawnsmith"), nullptr);
  }

  HMODULE library_ = nullptr;
  ProcessTextProc process_ = nullptr;
  HWND hostWindow_ = nullptr;
};

TEST_F(Win32PluginTest, CancelHandsTheHostItsTextBackUnchanged) {
  Activate("0 Untitled\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n", "second", "&Cancel");
  ASSERT_TRUE(returned);
  EXPECT_EQ(returned->first, "0 Untitled\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n");
  EXPECT_EQ(returned->second, "second");
}

TEST_F(Win32PluginTest, CreateAppendsTheFigureAndASecondActivationOpensAgain) {
  Activate("0 Untitled\r\n", nullptr, "C&reate");
  ASSERT_TRUE(returned);
  const std::string installedFigure = InstalledFigureFile();
  const std::string figure = installedFigure.empty() ? ExpectedFigure() : ReadTextFile(installedFigure);
  ASSERT_FALSE(figure.empty());
  EXPECT_EQ(returned->first, "0 Untitled\r\n" + figure);
  EXPECT_EQ(returned->second, "");
  // The window classes went with the first dialog and come again for the next.
  Activate(nullptr, nullptr, "&Cancel");
  ASSERT_TRUE(returned);
  EXPECT_EQ(returned->first, "");
}

}  // namespace
}  // namespace pawnsmith::test
