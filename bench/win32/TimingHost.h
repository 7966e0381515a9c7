#pragma once
// What the Windows timing program shares between its parts: a clock that every process of the
// wine server reads alike, the host folder a timing run plays the editor in, and the programs
// it starts there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::timing {

// Seconds on a clock shared by the processes (QueryPerformanceCounter).
double Now();

// The folders of one timing run: a host program's folder laid out as the release package lays it
// out (the host, KVED.ini naming the library, Plugins\ with the plug-in, its catalogue and the
// shipped templates), and the user's settings and cache folders, empty at first.
struct HostLayout {
  std::filesystem::path Root;
  std::filesystem::path Program;  // the host: a copy of this program
  std::filesystem::path Settings;  // APPDATA
  std::filesystem::path Cache;     // LOCALAPPDATA
};

struct HostSources {
  std::filesystem::path Plugin;
  std::filesystem::path Catalogue;
  std::filesystem::path Templates;
  std::filesystem::path LDraw;
};

// Makes the layout in a fresh folder under the temporary folder.
HostLayout MakeHostLayout(const HostSources& sources);
// Empties the user's cache folder: the next activation draws every picture again.
void EmptyCache(const HostLayout& layout);

// A program of the host folder running with the layout's user folders.
class HostProcess {
public:
  HostProcess(const HostLayout& layout, const std::vector<std::string>& arguments);
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  DWORD Id() const { return info_.dwProcessId; }
  // Waits for the end; its exit status, or -1 after the timeout (it is then ended).
  int Wait(DWORD milliseconds);

private:
  PROCESS_INFORMATION info_{};
};

// The dialog's window of that process once it is visible; nullptr until then.
HWND DialogWindowOf(DWORD processId);
// Whether the window's thread answers a message within the timeout: its loop runs.
bool Answers(HWND window, DWORD milliseconds);

// Statistics over a list of figures.
double Percentile(std::vector<double> values, double fraction);

}  // namespace pawnsmith::timing
