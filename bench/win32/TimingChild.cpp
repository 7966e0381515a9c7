// One timed activation in the host folder: the plug-in loaded as the editor loads it, and a
// thread that plays the user.
#include "bench/win32/TimingChild.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/win32/TimingHost.h"
#include "plugin/PluginExports.h"

namespace fs = std::filesystem;

namespace pawnsmith::timing {

namespace {

// Where the part lists lie on the form, in its pixels at 96 DPI: the headgear's and the head's.
constexpr POINT kHeadgearList{100, 66};
constexpr POINT kHeadList{100, 106};
constexpr double kKeyTimeout = 30;          // seconds a key may take before the run gives up
constexpr double kProbeInterval = 0.002;    // seconds between two probes of the loop
constexpr double kQuietAfterShown = 3;      // seconds for the closed boxes' pictures
constexpr double kListOpenFor = 12;         // seconds the long list stays open, drawing
constexpr double kKeysApart = 0.1;          // ten keys a second

void PAWNSMITH_STDCALL IgnoreText(const char*, const char*) {}

fs::path ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

// The plug-in beside this program, and the editor's main window that owns its dialog.
class Host {
public:
  Host() {
    const double started = Now();
    library_ = LoadLibraryA((ProgramFolder() / "Plugins" / "PluginPawnsmith.dll").string().c_str());
    if (!library_) throw std::runtime_error("cannot load the plug-in (error " + std::to_string(GetLastError()) + ")");
    LoadSeconds = Now() - started;
    process_ = reinterpret_cast<ProcessTextProc>(reinterpret_cast<void*>(GetProcAddress(library_, "ProcessText")));
    window_ = CreateWindowExA(0, "STATIC", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetActiveWindow(window_);
  }
  ~Host() {
    DestroyWindow(window_);
    FreeLibrary(library_);
  }
  void Activate() const { process_("0 Timing\r\n", "", 0, 0, 0, 0, &IgnoreText); }
  double LoadSeconds = 0;

private:
  HMODULE library_ = nullptr;
  ProcessTextProc process_ = nullptr;
  HWND window_ = nullptr;
};

HWND WaitForDialog() {
  const double give_up = Now() + 120;
  while (Now() < give_up) {
    if (HWND form = DialogWindowOf(GetCurrentProcessId()); form && Answers(form, 60000)) return form;
    Sleep(1);
  }
  return nullptr;
}

// How long each message sent to the dialog waits for its loop, sent one after the other.
class LoopProbe {
public:
  explicit LoopProbe(HWND form) : form_(form), thread_([this] { Run(); }) {}
  ~LoopProbe() {
    stop_ = true;
    thread_.join();
  }
  // The longest wait of a probe sent from `from` on, and how many waited over `limit`.
  std::pair<double, int> Longest(double from, double to, double limit) const {
    const std::lock_guard lock(mutex_);
    double longest = 0;
    int over = 0;
    for (const auto& [sent, waited] : waits_) {
      if (sent < from || sent > to) continue;
      longest = std::max(longest, waited);
      if (waited > limit) ++over;
    }
    return {longest, over};
  }

private:
  void Run() {
    while (!stop_) {
      const double sent = Now();
      if (!Answers(form_, 60000)) return;
      const double waited = Now() - sent;
      {
        const std::lock_guard lock(mutex_);
        waits_.emplace_back(sent, waited);
      }
      Sleep(static_cast<DWORD>(kProbeInterval * 1000));
    }
  }

  HWND form_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::pair<double, double>> waits_;
  std::thread thread_;
};

HWND ControlAt(HWND form, POINT at) {
  return ChildWindowFromPointEx(form, at, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
}

std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The field that shows a list's filter over its closed box: a visible static child of the form
// lying on the box.
std::string ShownFilter(HWND form, HWND box) {
  RECT boxRect;
  GetWindowRect(box, &boxRect);
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Static") != 0 || !IsWindowVisible(child)) continue;
    RECT at;
    GetWindowRect(child, &at);
    if (at.left == boxRect.left && at.top == boxRect.top) return TextOf(child);
  }
  return {};
}

// A key as the keyboard gives it: down and up, which the loop translates into the character.
void PostKey(HWND window, WORD key) {
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  PostMessageA(window, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
}
WORD KeyOf(char c) { return c == ' ' ? VK_SPACE : static_cast<WORD>(std::toupper(static_cast<unsigned char>(c))); }

void ClickArrow(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(box, &info);
  const LPARAM at = MAKELPARAM((info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2);
  PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(box, WM_LBUTTONUP, 0, at);
}

// Types text into the box a key every `apart` seconds; for each key, the seconds until the filter
// shows it (with the keys before it) and the loop answers again, or -1 when it never does.
std::vector<double> TypeKeys(HWND form, HWND box, const std::string& text, double apart) {
  std::vector<double> pressed, latency(text.size(), -1);
  std::size_t shownUpTo = 0;
  const double start = Now();
  while (shownUpTo < text.size() && Now() - start < kKeyTimeout) {
    if (pressed.size() < text.size() && Now() >= start + static_cast<double>(pressed.size()) * apart) {
      pressed.push_back(Now());
      PostKey(box, KeyOf(text[pressed.size() - 1]));
    }
    const std::string shown = ShownFilter(form, box);
    if (shown.size() > shownUpTo && shown.size() <= pressed.size() && text.compare(0, shown.size(), shown) == 0 &&
        Answers(form, 60000)) {
      const double at = Now();
      for (; shownUpTo < shown.size(); ++shownUpTo) latency[shownUpTo] = at - pressed[shownUpTo];
    }
    Sleep(1);
  }
  return latency;
}

void Report(std::ostream& out, const char* name, const std::vector<double>& values) {
  out << name;
  for (const double value : values) out << " " << value;
  out << "\n";
}

void WaitFor(double seconds) { Sleep(static_cast<DWORD>(seconds * 1000)); }

}  // namespace

int RunStartUpActivation(const fs::path& report) {
  const double entered = Now();
  Host host;
  std::ofstream(report) << "entered " << entered << "\nloaded " << Now() << "\nload_seconds " << host.LoadSeconds
                        << "\n";
  host.Activate();
  return 0;
}

int RunTypingActivation(const fs::path& report) {
  Host host;
  std::ofstream out(report);
  std::thread user([&] {
    HWND form = WaitForDialog();
    if (!form) {
      out << "error the dialog did not show\n";
      return;
    }
    const double shown = Now();
    LoopProbe probe(form);
    WaitFor(kQuietAfterShown);
    const auto [startHold, startOver] = probe.Longest(shown, Now(), 0.020);
    out << "hold_after_shown " << startHold << " " << startOver << "\n";

    // The headgear's list opened and closed, then a word typed into the closed box.
    HWND hats = ControlAt(form, kHeadgearList);
    ClickArrow(hats);
    WaitFor(0.3);
    PostKey(hats, VK_ESCAPE);
    WaitFor(0.3);
    const double first = Now();
    Report(out, "keys_cap", TypeKeys(form, hats, "cap", kKeysApart));
    PostKey(hats, VK_ESCAPE);
    WaitFor(0.5);
    // A longer one, whatever the dialog does meanwhile.
    Report(out, "keys_police_hat", TypeKeys(form, hats, "police hat", kKeysApart));
    const auto [typingHold, typingOver] = probe.Longest(first, Now(), 0.020);
    out << "hold_typing " << typingHold << " " << typingOver << "\n";
    PostKey(hats, VK_ESCAPE);
    WaitFor(0.5);

    // The head's long list open while its pictures are drawn.
    HWND heads = ControlAt(form, kHeadList);
    const double opened = Now();
    ClickArrow(heads);
    WaitFor(kListOpenFor);
    const auto [listHold, listOver] = probe.Longest(opened, Now(), 0.020);
    out << "hold_list_open " << listHold << " " << listOver << "\n";
    PostKey(heads, VK_ESCAPE);
    WaitFor(0.3);
    out.flush();
    PostMessageA(form, WM_CLOSE, 0, 0);
  });
  host.Activate();
  user.join();
  return 0;
}

}  // namespace pawnsmith::timing
