// The host folder of a timing run and the programs started in it.
#include "bench/win32/TimingHost.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "toolkit/win32/WindowClasses.h"

namespace fs = std::filesystem;

namespace pawnsmith::timing {

namespace {

constexpr const char* kDialogCaption = "Pawnsmith";

std::string Quoted(const std::string& argument) { return "\"" + argument + "\""; }

fs::path ThisProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

// The environment block of this process with the user's folders of the layout.
std::string EnvironmentFor(const HostLayout& layout) {
  std::string block;
  char* strings = GetEnvironmentStringsA();
  // The block is a run of null-terminated entries ended by an empty one, so each step skips the
  // entry's length plus its null.
  for (const char* entry = strings; *entry; entry += std::char_traits<char>::length(entry) + 1) {
    const std::string text(entry);
    // An entry that begins with '=', as Windows keeps for a drive's current folder, gives an empty
    // name here and is copied unchanged.
    const std::string name = text.substr(0, text.find('='));
    if (lstrcmpiA(name.c_str(), "APPDATA") == 0 || lstrcmpiA(name.c_str(), "LOCALAPPDATA") == 0) continue;
    block += text + '\0';
  }
  FreeEnvironmentStringsA(strings);
  block += "APPDATA=" + layout.Settings.string() + '\0';
  block += "LOCALAPPDATA=" + layout.Cache.string() + '\0';
  return block + '\0';
}

struct Search {
  DWORD ProcessId;
  HWND Found = nullptr;
};

// TRUE goes on to the next top-level window; FALSE stops EnumWindows, so Found keeps the first
// match.
BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.ProcessId || !IsWindowVisible(window)) return TRUE;
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  char caption[64] = {};
  GetWindowTextA(window, caption, sizeof caption);
  if (lstrcmpA(name, win32::kFormWindowClass) != 0 || lstrcmpA(caption, kDialogCaption) != 0) return TRUE;
  search.Found = window;
  return FALSE;
}

}  // namespace

double Now() {
  // The frequency is fixed while the system runs, so it is read once; a local static is
  // initialised thread-safely, which matters as the typing run calls Now from several threads.
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / frequency;
}

HostLayout MakeHostLayout(const HostSources& sources) {
  // The sources are checked before anything is written, so a wrong path throws without leaving a
  // half-made folder.
  for (const fs::path& file : {sources.Plugin, sources.Catalogue, sources.Templates, sources.LDraw / "parts.lst"})
    if (!fs::exists(file)) throw std::runtime_error(file.string() + " does not exist");
  HostLayout layout;
  // The process id keeps simultaneous runs apart. A folder left under a reused id is removed
  // first, as copy_file throws when its target exists.
  layout.Root = fs::temp_directory_path() / ("pawnsmith-timing-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(layout.Root);
  fs::create_directories(layout.Root / "Plugins");
  layout.Program = layout.Root / "host.exe";
  fs::copy_file(ThisProgram(), layout.Program);
  fs::copy_file(sources.Plugin, layout.Root / "Plugins" / "PluginPawnsmith.dll");
  fs::copy_file(sources.Catalogue, layout.Root / "Plugins" / "MiniPart.ini");
  fs::copy_file(sources.Templates, layout.Root / "Plugins" / "Templates.ini");
  // Binary mode keeps \r\n as written, where text mode would add a second \r. The path is made
  // absolute because the host starts with Root as its working folder and would resolve a relative
  // one from there.
  std::ofstream(layout.Root / "KVED.ini", std::ios::binary)
      << "[TfrOptions]\r\nedLDrawDir_Text=" << fs::absolute(sources.LDraw).string() << "\r\n";
  layout.Settings = layout.Root / "appdata";
  layout.Cache = layout.Root / "localappdata";
  fs::create_directories(layout.Settings);
  fs::create_directories(layout.Cache);
  return layout;
}

void EmptyCache(const HostLayout& layout) {
  fs::remove_all(layout.Cache);
  fs::create_directories(layout.Cache);
}

HostProcess::HostProcess(const HostLayout& layout, const std::vector<std::string>& arguments) {
  std::string commandLine = Quoted(layout.Program.string());
  for (const std::string& argument : arguments) commandLine += " " + Quoted(argument);
  std::string environment = EnvironmentFor(layout);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // With no application name given, Windows takes the program from the quoted first word of the
  // command line.
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, environment.data(),
                      layout.Root.string().c_str(), &startup, &info_))
    throw std::runtime_error("cannot start " + commandLine + " (error " + std::to_string(GetLastError()) + ")");
}

HostProcess::~HostProcess() {
  if (!info_.hProcess) return;
  // A wait of zero just polls: a host still running is ended rather than left to outlive this
  // object.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

int HostProcess::Wait(DWORD milliseconds) {
  if (WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(info_.hProcess, 1);
    // TerminateProcess returns before the process is gone; this wait makes sure it has ended when
    // the caller goes on.
    WaitForSingleObject(info_.hProcess, INFINITE);
    return -1;
  }
  DWORD status = 0;
  GetExitCodeProcess(info_.hProcess, &status);
  return static_cast<int>(status);
}

HWND DialogWindowOf(DWORD processId) {
  Search search{processId};
  EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// WM_NULL asks nothing of the window. Call this from another thread: a message sent to a window of
// the calling thread goes straight to its procedure and shows nothing about the loop. A window
// already destroyed gives false, as a timeout does.
bool Answers(HWND window, DWORD milliseconds) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result) != 0;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The nearest rank: the smallest value that at least this fraction of the values do not exceed.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  // For 10 values and a fraction of 0.95 the rank is ceil(9.5) = 10, so the value at index 9. A
  // fraction of 0 gives rank 0, which the clamp raises to 1 to keep the index from wrapping.
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace pawnsmith::timing
