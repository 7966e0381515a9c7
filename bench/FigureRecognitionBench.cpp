// Finding the figures of a document, beside the time to parse the same document's lines:
// seeded figures one at a time (their median and worst), a document of 500 posed figures, one of
// 1,000 near-figures (a figure with one arm or hand number nudged, as a hand edit leaves it),
// figures moved and turned into a scene, and the peak memory reading a document takes, up to a
// document of 100 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "compose/recognition/FigureRecognition.h"
#include "compose/recognition/ReadLines.h"
#include "ldraw/LineTokens.h"
#include "ldraw/NumberText.h"
#include "base/Text1252.h"
#include "figure/SlotTable.h"
#include "tests/compose/SeededFigures.h"

// Every allocation of the program counted, so that a benchmark can tell the peak of the bytes
// held while it reads.
namespace {
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
struct Header {
  std::size_t Size;
  std::max_align_t Pad;
};
}  // namespace

// The replacements below are the program's new and delete: the blocks they free are the ones
// they made, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  void* block = std::malloc(size + sizeof(Header));
  if (!block) throw std::bad_alloc();
  static_cast<Header*>(block)->Size = size;
  const std::size_t now = held.fetch_add(size) + size;
  for (std::size_t was = peak.load(); now > was && !peak.compare_exchange_weak(was, now);) {
  }
  return static_cast<Header*>(block) + 1;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  Header* header = static_cast<Header*>(p) - 1;
  held.fetch_sub(header->Size);
  std::free(header);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace pawnsmith;

constexpr std::string_view kOtherLines =
    "0 STEP\r\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\r\n1 71 -40 0 20 0 0 1 0 1 0 -1 0 0 3062b.dat\r\n";
constexpr std::uint64_t kSeeds = 200;
constexpr int kFiguresPerSeed = 3;
constexpr std::size_t kMegabyte = 1 << 20;

// Every line of the text read as recognition reads it, and nothing else: the floor under it.
std::size_t ParseLines(std::string_view text) {
  LineStream stream(text);
  ReadLine line;
  std::size_t references = 0;
  while (stream.Next(line)) references += line.Reference ? 1 : 0;
  return references;
}

std::vector<std::string> SeededFigureTexts() {
  std::vector<std::string> texts;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SplitMix random(seed);
    for (int figure = 0; figure < kFiguresPerSeed; ++figure) texts.push_back(ChoicesText(DrawFigure(random), &Catalogue()));
  }
  return texts;
}

// The figure with one number of an arm's or a hand's line moved by a few hundredths.
std::string Nudged(const std::string& figure, SplitMix& random) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < figure.size();) {
    const std::size_t end = figure.find("\r\n", at);
    lines.push_back(figure.substr(at, end - at));
    at = end + 2;
  }
  for (std::string& line : lines) {
    const LineTokens tokens = TokenizeLine(line);
    const std::string_view file = tokens.Tokens[14];
    bool armOrHand = false;
    for (int slot = 0; slot < FigureSlotCount; ++slot)
      for (const bool old : {false, true})
        armOrHand = armOrHand || (IsArmOrHand(slot) && EqualsNoCase(file, FixedPart(slot, old)));
    if (!armOrHand) continue;
    std::string again = std::string(tokens.Tokens[0]) + " " + std::string(tokens.Tokens[1]);
    const std::size_t nudged = random.Below(12);
    for (std::size_t k = 0; k < 12; ++k) {
      Extended value = 0;
      TryParseFloat(tokens.Tokens[2 + k], value);
      again += " ";
      AppendNumber(again, k == nudged ? value + (k < 3 ? 0.05L : 0.005L) : value, 3);
    }
    line = again + "  " + std::string(file);
    break;
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string Joined(const std::vector<std::string>& figures, std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) text.append(figures[k % figures.size()]).append(kOtherLines);
  return text;
}

// Each seeded figure found alone: the median, the 99th percentile and the worst of its
// readings, and the median parse of the same lines.
void BM_SeededFigures(benchmark::State& state) {
  const std::vector<std::string> figures = SeededFigureTexts();
  std::vector<double> read, parse;
  for (auto _ : state) {
    read.clear();
    parse.clear();
    for (const std::string& text : figures) {
      const auto start = std::chrono::steady_clock::now();
      const FigureSearch search = FindFigures(text, &Catalogue());
      const auto middle = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(ParseLines(text));
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(search);
      read.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
      parse.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    }
  }
  std::sort(read.begin(), read.end());
  std::sort(parse.begin(), parse.end());
  state.counters["median ms"] = read[read.size() / 2];
  state.counters["p99 ms"] = read[read.size() * 99 / 100];
  state.counters["worst ms"] = read.back();
  state.counters["parse median ms"] = parse[parse.size() / 2];
  state.counters["figures"] = static_cast<double>(figures.size());
}
BENCHMARK(BM_SeededFigures)->Unit(benchmark::kMillisecond)->Iterations(1);

// A document of the seeded figures, posed (old and new arms, tools, accessories), 500 of them
// among other models' lines; range(1) 1: each with one number nudged, 1,000 of them. range(0)
// 0 parses the document's lines only, 1 finds its figures.
void BM_Document(benchmark::State& state) {
  const bool nudged = state.range(1) == 1;
  std::vector<std::string> figures = SeededFigureTexts();
  if (nudged) {
    SplitMix random(7);
    for (std::string& figure : figures) figure = Nudged(figure, random);
  }
  const std::string text = Joined(figures, nudged ? 1000 : 500);
  std::size_t found = 0, missed = 0;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(ParseLines(text));
      continue;
    }
    const FigureSearch search = FindFigures(text, &Catalogue());
    found = search.Figures.size();
    missed = search.NearMisses.size();
  }
  state.counters["figures"] = static_cast<double>(found);
  state.counters["near misses"] = static_cast<double>(missed);
  state.counters["KB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_Document)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

// Figures moved and turned into a scene: range(0) 0 moved, 1 turned about the vertical axis
// too, 2 laid down; 300 of each.
void BM_PlacedFigures(benchmark::State& state) {
  std::string text;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    SplitMix random(seed);
    for (int figure = 0; figure < kFiguresPerSeed; ++figure) {
      FigureChoices choices = DrawFigure(random);
      for (Extended& c : choices.Placement.At) c = (static_cast<Extended>(random.Below(200001)) - 100000) / 100;
      if (state.range(0) == 1) choices.Placement.Turn = static_cast<Extended>(random.Below(36000)) / 100;
      if (state.range(0) == 2) choices.Placement.Rotation = std::array<Extended, 9>{1, 0, 0, 0, 0, -1, 0, 1, 0};
      text += ChoicesText(choices, &Catalogue());
      text += kOtherLines;
    }
  }
  std::size_t found = 0;
  for (auto _ : state) found = FindFigures(text, &Catalogue()).Figures.size();
  state.counters["figures"] = static_cast<double>(found);
}
BENCHMARK(BM_PlacedFigures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peak of the bytes held while a document's figures are read, beyond the document itself:
// range(0) the document's size in MB, of posed figures and other lines. The aim is at most four
// times the document's size and 50 MB.
void BM_PeakMemory(benchmark::State& state) {
  const std::vector<std::string> figures = SeededFigureTexts();
  const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMegabyte;
  std::string text;
  text.reserve(size + kMegabyte);
  for (std::size_t k = 0; text.size() < size; ++k) text.append(figures[k % figures.size()]).append(kOtherLines);
  std::size_t extra = 0;
  for (auto _ : state) {
    const std::size_t before = held.load();
    peak.store(before);
    const FigureSearch search = FindFigures(text, &Catalogue());
    extra = peak.load() - before;
    benchmark::DoNotOptimize(search);
  }
  const double mb = static_cast<double>(text.size()) / kMegabyte;
  state.counters["document MB"] = mb;
  state.counters["reading MB"] = static_cast<double>(extra) / kMegabyte;
  state.counters["peak MB"] = mb + static_cast<double>(extra) / kMegabyte;
  state.counters["aim MB"] = 4 * mb + 50;
}
BENCHMARK(BM_PeakMemory)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
