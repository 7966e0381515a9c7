#pragma once
// What the Win32 suites share: their writable LDraw folder, calls into the user-interface thread
// from a second thread while the first runs a modal dialog, and finding and reading windows the
// way an automation tool does.
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>
#include <cstdint>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::test {

using namespace std::chrono_literals;

// These tests' own LDraw folder, linked to the shared library, with its models folder emptied;
// empty when the shared library is absent.
std::filesystem::path Win32LDrawFolder();

// Checks every 20 ms until condition() holds; false after the timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 60s);

// Runs functions on the thread that made it (the user-interface thread) for another thread, while
// the first one pumps messages, as a modal loop does. Create it on the user-interface thread.
class UiThreadCalls {
public:
  UiThreadCalls();
  ~UiThreadCalls();
  UiThreadCalls(const UiThreadCalls&) = delete;
  UiThreadCalls& operator=(const UiThreadCalls&) = delete;

  DWORD ThreadId() const { return threadId_; }

  // From another thread: runs fn there and returns once it has; an error in fn passes on here.
  void Run(const std::function<void()>& fn) const;
  template <class F>
  auto Get(F&& fn) const -> std::invoke_result_t<F> {
    std::optional<std::invoke_result_t<F>> result;
    Run([&] { result.emplace(fn()); });
    return std::move(*result);
  }
  // From another thread: returns once the user-interface thread has handled every message posted
  // to it before.
  void Flush() const;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  DWORD threadId_;
  HWND window_ = nullptr;
};

// A top-level window of the thread with that class and, when given, that caption; nullptr if none.
HWND FindThreadWindow(DWORD threadId, const std::string& windowClass, const char* caption = nullptr);
// The window with the keyboard focus on the thread.
HWND FocusOf(DWORD threadId);

std::string ClassOf(HWND window);
std::string TextOf(HWND window);
// The texts of a dialog box's static controls (a message box's message), joined by blanks.
std::string DialogBoxText(HWND box);
// A child window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

// What the screen shows over a window's client area, read from the screen's device context (not
// from the window's own drawing): one 0x00BBGGRR value per pixel, the top row first.
struct ScreenPixels {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};
ScreenPixels ReadScreenOver(HWND window);

}  // namespace pawnsmith::test
