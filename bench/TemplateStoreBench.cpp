// The user's Templates.ini with many templates: loading it (as the dialog's template row and
// pawnsmith figure --template do), listing the names and saving one more take time in
// proportion to the number of templates. 100,000 templates are to load in at most 0.5 s, and
// in at most 12 times the time of 10,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <string>
#include <system_error>

#include "compose/templates/TemplateSection.h"
#include "compose/templates/TemplateStore.h"

namespace {

using namespace pawnsmith;

// A folder of the benchmark's own, removed with the object.
class ScratchFolder {
public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("pawnsmith-bench-templates-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// count templates of one key each, as a person keeps them (about 37 bytes a template), or as
// whole figures the way a save writes them (every key: about 800 bytes).
std::string TemplatesText(long count, bool whole) {
  std::string text;
  IniFile written;
  const FigureChoices choices = DefaultChoices();
  for (long i = 0; i < count; ++i) {
    const std::string name = "Template " + std::to_string(1000000 + i);
    if (whole) {
      IniFile one;
      AppendTemplateSection(one, name, choices);
      text += one.Text() + "\r\n";
    } else {
      text += "[" + name + "]\r\nHead Color=" + std::to_string(i % 512) + "\r\n\r\n";
    }
  }
  return text;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void LoadTemplates(benchmark::State& state, bool whole) {
  const ScratchFolder folder;
  const std::string user = folder.File("Templates.ini");
  const std::string text = TemplatesText(state.range(0), whole);
  WriteFile(user, text);
  for (auto _ : state) {
    const TemplateStore store = TemplateStore::Load(user, "");
    if (!store.UserFileFault().empty()) state.SkipWithError(store.UserFileFault().c_str());
    benchmark::DoNotOptimize(store.Has("Template 1000007"));
  }
  state.counters["templates"] = static_cast<double>(state.range(0));
  state.counters["file bytes"] = static_cast<double>(text.size());
}

void BM_LoadTemplates(benchmark::State& state) { LoadTemplates(state, false); }
BENCHMARK(BM_LoadTemplates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadWholeTemplates(benchmark::State& state) { LoadTemplates(state, true); }
BENCHMARK(BM_LoadWholeTemplates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One more template saved into a file of many, and the names listed again, as the row does.
void BM_SaveTemplate(benchmark::State& state) {
  const ScratchFolder folder;
  const std::string user = folder.File("Templates.ini");
  WriteFile(user, TemplatesText(state.range(0), false));
  TemplateStore store = TemplateStore::Load(user, "");
  const FigureChoices choices = DefaultChoices();
  for (auto _ : state) {
    store.Save("Saved Here", choices);
    benchmark::DoNotOptimize(store.Names());
  }
}
BENCHMARK(BM_SaveTemplate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The INI reader's share of loading: the file's text into sections and lines.
void BM_ParseTemplatesText(benchmark::State& state) {
  const std::string text = TemplatesText(state.range(0), false);
  for (auto _ : state) benchmark::DoNotOptimize(IniFile::FromText(text));
}
BENCHMARK(BM_ParseTemplatesText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
