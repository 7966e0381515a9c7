/*
 * Lets a test thread drive and inspect windows owned by another thread of the same process. Work
 * for the user-interface thread goes through a message-only window, whose procedure runs on the
 * thread that constructed it, so that thread must be dispatching messages. The other helpers poll
 * for conditions, search a thread's windows, and read their texts, positions and on-screen pixels.
 */
#include "tests/win32/Win32TestSupport.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include "toolkit/win32/TopDownBitmap.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {

namespace {

constexpr UINT kRunMessage = WM_APP + 1;
constexpr UINT kFlushMessage = WM_APP + 2;
constexpr const char* kCallsClass = "PawnsmithTestCalls";

// Lives on the stack of Run and travels by address in lParam; the window procedure fills in Error
// for Run to rethrow.
struct Call {
  const std::function<void()>* Fn;
  std::exception_ptr Error;
};

struct WindowSearch {
  const std::string& Class;
  const char* Caption;
  HWND Found = nullptr;
};

// Returning FALSE ends the enumeration, so the first match wins. Class names compare without
// regard to case, hidden windows are passed over, and a null Caption accepts any text.
BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
  auto& s = *reinterpret_cast<WindowSearch*>(lParam);
  if (lstrcmpiA(ClassOf(window).c_str(), s.Class.c_str()) != 0 || !IsWindowVisible(window)) return TRUE;
  if (s.Caption && TextOf(window) != s.Caption) return TRUE;
  s.Found = window;
  return FALSE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM lParam) {
  if (lstrcmpiA(ClassOf(child).c_str(), "Static") == 0) {
    std::string text = TextOf(child);
    if (!text.empty()) reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(text);
  }
  return TRUE;
}

}  // namespace

// Returns an empty path when parts.lst is absent. Otherwise each call empties the models folder,
// so files left by an earlier test do not carry over.
fs::path Win32LDrawFolder() {
  const fs::path folder = fs::absolute(fs::path(PAWNSMITH_WIN32_LDRAW));
  std::error_code ec;
  if (!fs::exists(folder / "parts.lst", ec)) return {};
  fs::remove_all(folder / "models");
  fs::create_directories(folder / "models");
  return folder;
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

UiThreadCalls::UiThreadCalls() : threadId_(GetCurrentThreadId()) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kCallsClass;
  RegisterClassA(&windowClass);  // fails harmlessly when already there
  // A message-only window: no display needed, never seen.
  window_ = CreateWindowExA(0, kCallsClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
  if (!window_) throw std::runtime_error("cannot create the test's message window");
}

UiThreadCalls::~UiThreadCalls() { DestroyWindow(window_); }

// A sent message is handled ahead of those already posted, so fn may run before pending clicks;
// use Flush to let these go first.
void UiThreadCalls::Run(const std::function<void()>& fn) const {
  Call call{&fn, nullptr};
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window_, kRunMessage, 0, reinterpret_cast<LPARAM>(&call), SMTO_NORMAL, 120000, &result))
    throw std::runtime_error("the user-interface thread did not answer within two minutes");
  if (call.Error) std::rethrow_exception(call.Error);
}

// The marker is posted, so it queues behind messages posted earlier to that thread. Call this from
// another thread: waiting here on the window's own thread would keep it from dispatching the
// marker.
void UiThreadCalls::Flush() const {
  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  PostMessageA(window_, kFlushMessage, 0, reinterpret_cast<LPARAM>(done));
  const DWORD waited = WaitForSingleObject(done, 120000);
  CloseHandle(done);
  if (waited != WAIT_OBJECT_0) throw std::runtime_error("the user-interface thread did not get to its messages");
}

LRESULT CALLBACK UiThreadCalls::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunMessage) {
    auto* call = reinterpret_cast<Call*>(lParam);
    try {
      (*call->Fn)();
    } catch (...) {
      // An exception must not unwind through the system's message dispatch, so it is carried back
      // to the calling thread.
      call->Error = std::current_exception();
    }
    return 0;
  }
  if (message == kFlushMessage) {
    SetEvent(reinterpret_cast<HANDLE>(lParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window) {
  // WM_GETTEXT rather than GetWindowText, which does not ask a window of another thread.
  const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  // One extra character holds the terminator: "Cancel" needs 7, and the 6 reported as copied trim
  // it off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const auto copied = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

HWND FindThreadWindow(DWORD threadId, const std::string& windowClass, const char* caption) {
  WindowSearch search{windowClass, caption};
  EnumThreadWindows(threadId, &MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// GetFocus would report only the calling thread's own queue, hence the query by thread.
HWND FocusOf(DWORD threadId) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(threadId, &info)) return nullptr;
  return info.hwndFocus;
}

std::string DialogBoxText(HWND box) {
  std::vector<std::string> texts;
  EnumChildWindows(box, &CollectStaticText, reinterpret_cast<LPARAM>(&texts));
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return joined;
}

RECT RectInParent(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  // The RECT is mapped as two points: a left edge at 120 on screen becomes 20 when the parent's
  // client area starts at 100.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Copies from the screen itself, so anything covering the window is captured too. An empty client
// area gives no pixels.
ScreenPixels ReadScreenOver(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  ScreenPixels shown;
  shown.Width = client.right - client.left;
  shown.Height = client.bottom - client.top;
  if (shown.Width <= 0 || shown.Height <= 0) return shown;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = win32::TopDownBitmapInfo(shown.Width, shown.Height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shown.Width, shown.Height, screen, origin.x, origin.y, SRCCOPY);
  // GDI may batch the copy; it must be finished before the bits are read directly.
  GdiFlush();
  const auto* bgrx = static_cast<const std::uint8_t*>(bits);
  shown.Pixels.resize(static_cast<std::size_t>(shown.Width) * static_cast<std::size_t>(shown.Height));
  // Reorders blue, green, red bytes into COLORREF layout: 10, 20, 30 becomes 0x0A141E.
  for (std::size_t i = 0; i < shown.Pixels.size(); ++i)
    shown.Pixels[i] = static_cast<std::uint32_t>(bgrx[i * 4 + 2]) | (static_cast<std::uint32_t>(bgrx[i * 4 + 1]) << 8) |
                      (static_cast<std::uint32_t>(bgrx[i * 4]) << 16);
  // The bitmap has to be deselected before it can be deleted, and deleting it frees the bits read
  // above.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shown;
}

}  // namespace pawnsmith::test
