// dialog_timing.exe: how the plug-in's dialog answers under wine, as the editor and its user see
// it. It lays out a host folder as the release package does (TimingHost.h) and starts copies of
// itself there that load the plug-in and call ProcessText (TimingChild.h):
//   - start-ups: from starting the host program to the dialog on the screen with its loop
//     answering, each in a process of its own, and the part of it after the plug-in was loaded;
//   - typing into a part list's filter: for each key, until the filter shows it;
//   - the longest any message waited for the dialog's loop while the lists' pictures were drawn.
// Run it as docs/performance.md says; it prints one line per figure.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/win32/TimingChild.h"
#include "bench/win32/TimingHost.h"

namespace fs = std::filesystem;

namespace pawnsmith::timing {

namespace {

constexpr int kDefaultStartUps = 20;
constexpr DWORD kRunTimeout = 180000;

// A report's lines, by their first word.
std::map<std::string, std::vector<double>> ReadReport(const fs::path& file) {
  std::map<std::string, std::vector<double>> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    double value = 0;
    std::vector<double>& list = values[name];
    while (words >> value) list.push_back(value);
  }
  return values;
}

std::string Ms(double seconds) { return std::to_string(static_cast<long>(seconds * 1000 + 0.5)) + " ms"; }

struct StartUp {
  double Whole = 0;     // starting the host to the dialog shown
  double PlugIn = 0;    // the plug-in loaded to the dialog shown
};

StartUp TimeStartUp(const HostLayout& layout, int run) {
  const fs::path report = layout.Root / ("startup-" + std::to_string(run) + ".txt");
  const double started = Now();
  HostProcess host(layout, {"--child", "startup", report.string()});
  HWND form = nullptr;
  while (!(form = DialogWindowOf(host.Id()))) {
    if (Now() - started > kRunTimeout / 1000.0) throw std::runtime_error("the dialog did not show");
    Sleep(1);
  }
  Answers(form, kRunTimeout);
  const double shown = Now();
  PostMessageA(form, WM_CLOSE, 0, 0);
  host.Wait(kRunTimeout);
  const auto values = ReadReport(report);
  StartUp figures;
  figures.Whole = shown - started;
  if (const auto loaded = values.find("loaded"); loaded != values.end() && !loaded->second.empty())
    figures.PlugIn = shown - loaded->second.front();
  return figures;
}

void PrintKeys(const char* what, const std::vector<double>& keys) {
  std::cout << what << ":";
  double longest = 0;
  for (const double key : keys) {
    std::cout << " " << (key < 0 ? std::string("never") : Ms(key));
    longest = std::max(longest, key < 0 ? 1e9 : key);
  }
  std::cout << " (longest " << (longest >= 1e9 ? std::string("never") : Ms(longest)) << ")\n";
}

void PrintHold(const char* what, const std::vector<double>& hold) {
  if (hold.size() < 2) return;
  std::cout << "the loop held longest " << what << ": " << Ms(hold[0]) << " (" << static_cast<int>(hold[1])
            << " waits over 20 ms)\n";
}

int RunTimings(const HostSources& sources, int startUps) {
  const HostLayout layout = MakeHostLayout(sources);
  std::vector<double> whole, plugIn;
  for (int run = 0; run < startUps; ++run) {
    const StartUp figures = TimeStartUp(layout, run);
    whole.push_back(figures.Whole);
    plugIn.push_back(figures.PlugIn);
  }
  std::cout << "start-up, " << startUps << " runs: median " << Ms(Percentile(whole, 0.5)) << ", 90th percentile "
            << Ms(Percentile(whole, 0.9)) << ", longest " << Ms(Percentile(whole, 1)) << "\n";
  std::cout << "  of it after the plug-in was loaded: median " << Ms(Percentile(plugIn, 0.5))
            << ", 90th percentile " << Ms(Percentile(plugIn, 0.9)) << "\n";

  // With the pictures' cache empty, as on a user's first activation.
  EmptyCache(layout);
  const fs::path report = layout.Root / "typing.txt";
  HostProcess typing(layout, {"--child", "typing", report.string()});
  if (typing.Wait(kRunTimeout) != 0) throw std::runtime_error("the typing run failed");
  const auto values = ReadReport(report);
  if (values.count("error")) throw std::runtime_error("the typing run failed: the dialog did not show");
  PrintKeys("filter \"cap\" after opening and closing the Headgear list, each key shown after",
            values.count("keys_cap") ? values.at("keys_cap") : std::vector<double>{});
  PrintKeys("filter \"police hat\" at ten keys a second, each key shown after",
            values.count("keys_police_hat") ? values.at("keys_police_hat") : std::vector<double>{});
  for (const auto& [name, what] : std::map<std::string, const char*>{
           {"hold_after_shown", "in the 3 s after the dialog showed"},
           {"hold_typing", "while typing"},
           {"hold_list_open", "in 12 s of the Head list open"}})
    if (values.count(name)) PrintHold(what, values.at(name));
  fs::remove_all(layout.Root);
  return 0;
}

}  // namespace

}  // namespace pawnsmith::timing

int main(int argc, char** argv) {
  using namespace pawnsmith::timing;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--child") {
      if (args[1] == "startup") return RunStartUpActivation(args[2]);
      if (args[1] == "typing") return RunTypingActivation(args[2]);
    }
    HostSources sources{PAWNSMITH_TIMING_PLUGIN, PAWNSMITH_TIMING_CATALOGUE, PAWNSMITH_TIMING_TEMPLATES,
                        PAWNSMITH_TIMING_LDRAW};
    int startUps = kDefaultStartUps;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
      if (args[i] == "--startups") startUps = std::stoi(args[i + 1]);
      else if (args[i] == "--plugin") sources.Plugin = args[i + 1];
      else if (args[i] == "--ldraw") sources.LDraw = args[i + 1];
      else throw std::runtime_error("unknown option " + args[i]);
    }
    return RunTimings(sources, startUps);
  } catch (const std::exception& e) {
    std::cerr << "dialog_timing: " << e.what() << "\n";
    return 1;
  }
}
