// The catalogue generator over the whole library beside the checkout (parts.lst, every part
// file's header, the geometry of the hand items, headgear and neckwear, LDConfig.ldr), side by
// side with its floor: a plain flatten of every part parts.lst calls a minifigure part, with
// each file read and parsed once. A user runs the generator after each library update; it is
// to take at most 1.5 times its floor. Each iteration starts with nothing read, as the command
// does.
#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <charconv>
#include <iterator>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/generate/Generator.h"
#include "tests/support/SharedLDraw.h"

namespace {

namespace fs = std::filesystem;

void BM_GenerateMiniPart(benchmark::State& state) {
  const std::string folder = pawnsmith::test::SharedLDrawLibrary().string();
  if (folder.empty()) {
    state.SkipWithError(pawnsmith::test::kSharedLDrawAbsent);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pawnsmith::catalogue::GenerateMiniPart(folder));
}
BENCHMARK(BM_GenerateMiniPart)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: every file found through one listing of each library folder, read whole once and
// parsed once into its references and points; each minifigure part then flattened into world
// points.
constexpr std::string_view MinifigWord = "minifig";
constexpr std::array SearchFolders = {"parts", "p", "parts/s", "p/48", "p/8"};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

struct Reference {
  std::array<double, 12> Placement;  // x y z a b c d e f g h i, as on a type 1 line
  std::string Name;
};
struct ParsedFile {
  std::vector<std::array<double, 3>> Points;
  std::vector<Reference> References;
};

class Floor {
public:
  explicit Floor(const fs::path& base) : base_(base) {
    for (const char* folder : SearchFolders) {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(base / folder, error))
        paths_.try_emplace(Lower(std::string(folder) + "/" + entry.path().filename().string()), entry.path());
    }
  }

  const ParsedFile* Find(const std::string& name) {
    const std::string key = Lower(name);
    for (const char* folder : {"parts/", "p/"}) {
      const std::string path = folder + key;
      if (auto parsed = parsed_.find(path); parsed != parsed_.end()) return parsed->second.get();
      if (auto found = paths_.find(path); found != paths_.end()) return Parse(path, found->second);
    }
    return nullptr;
  }

  double Flatten(const ParsedFile& file, const std::array<double, 12>& m, int depth = 0) {
    double sum = 0;
    for (const auto& p : file.Points)
      sum += m[0] + m[3] * p[0] + m[4] * p[1] + m[5] * p[2] + m[1] + m[6] * p[0] + m[7] * p[1] + m[8] * p[2];
    if (depth > 32) return sum;
    for (const Reference& r : file.References) {
      const ParsedFile* child = Find(r.Name);
      if (!child) continue;
      const auto& q = r.Placement;
      std::array<double, 12> n{};
      for (int i = 0; i < 3; ++i) {
        n[i] = m[i] + m[3 + 3 * i] * q[0] + m[4 + 3 * i] * q[1] + m[5 + 3 * i] * q[2];
        for (int j = 0; j < 3; ++j)
          n[3 + 3 * i + j] = m[3 + 3 * i] * q[3 + j] + m[4 + 3 * i] * q[6 + j] + m[5 + 3 * i] * q[9 + j];
      }
      sum += Flatten(*child, n, depth + 1);
    }
    return sum;
  }

private:
  // The numbers and the name on one line, as the line's words.
  static std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
      while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
      const std::size_t start = at;
      while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) ++at;
      if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
  }
  static double Number(std::string_view word) {
    double value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
  }

  const ParsedFile* Parse(const std::string& key, const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto file = std::make_unique<ParsedFile>();
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::vector<std::string_view> words = Words(std::string_view(text).substr(start, end - start));
      start = end + 1;
      if (words.empty() || words[0].size() != 1 || words[0][0] < '1' || words[0][0] > '5') continue;
      if (words[0][0] == '1' && words.size() >= 15) {
        Reference r;
        for (std::size_t i = 0; i < r.Placement.size(); ++i) r.Placement[i] = Number(words[2 + i]);
        r.Name = std::string(words[14]);
        file->References.push_back(std::move(r));
      } else {
        for (std::size_t i = 2; i + 2 < words.size(); i += 3)
          file->Points.push_back({Number(words[i]), Number(words[i + 1]), Number(words[i + 2])});
      }
    }
    return parsed_.emplace(key, std::move(file)).first->second.get();
  }

  fs::path base_;
  std::unordered_map<std::string, fs::path> paths_;
  std::unordered_map<std::string, std::unique_ptr<ParsedFile>> parsed_;
};

void BM_FlattenMinifigParts(benchmark::State& state) {
  const fs::path folder = pawnsmith::test::SharedLDrawLibrary();
  if (folder.empty()) {
    state.SkipWithError(pawnsmith::test::kSharedLDrawAbsent);
    return;
  }
  constexpr std::array<double, 12> Identity{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (auto _ : state) {
    Floor floor(folder);
    std::ifstream list(folder / "parts.lst");
    std::string line;
    double sum = 0;
    while (std::getline(list, line)) {
      const std::string lower = Lower(line);
      const std::size_t dat = lower.find(".dat");
      if (dat == std::string::npos) continue;
      const std::size_t title = lower.find_first_not_of(" \t", dat + 4);
      if (title == std::string::npos || lower.compare(title, MinifigWord.size(), MinifigWord) != 0) continue;
      if (const ParsedFile* part = floor.Find(line.substr(0, dat + 4))) sum += floor.Flatten(*part, Identity);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FlattenMinifigParts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
