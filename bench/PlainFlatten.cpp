// The benchmarks' plain flatten: one read and one parse of each file, then placing and emitting.
#include "bench/PlainFlatten.h"

#include <charconv>
#include <cstdio>

#include "ldraw/NumberText.h"

namespace pawnsmith::bench {

namespace {

constexpr int kMainColor = 16;
// About the shortest drawing line ("3 16 0 0 0 1 0 0 0 1 0"): the lines a file can hold at most.
constexpr std::size_t kShortLine = 22;
constexpr std::array<float, 12> kIdentity = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// Keeps the lines of types 1 to 5 in file order; blank lines, comments and other types leave
// nothing behind.
std::vector<PlainLine> Parse(const std::string& text) {
  std::vector<PlainLine> file;
  file.reserve(text.size() / kShortLine + 1);
  const std::string_view all(text);
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = all.find('\n', pos);
    if (end == std::string_view::npos) end = all.size();
    const char* p = all.data() + pos;
    const char* stop = all.data() + end;
    pos = end + 1;
    // A trailing carriage return would otherwise stick to the last number or to the reference's
    // name.
    if (stop > p && stop[-1] == '\r') --stop;
    auto skip = [&] { while (p < stop && (*p == ' ' || *p == '\t')) ++p; };
    skip();
    if (p == stop || *p < '1' || *p > '5') continue;
    PlainLine line{*p - '0', 0, {}, {}};
    ++p;
    skip();
    p = std::from_chars(p, stop, line.Color).ptr;
    // A reference has a position and nine matrix numbers, an optional line four points; types 2, 3
    // and 4 have as many points as their type, so a triangle reads 9 and none exceeds the 12 that
    // Numbers holds.
    const int numbers = line.Type == 1 || line.Type == 5 ? 12 : line.Type * 3;
    for (int i = 0; i < numbers; ++i) {
      skip();
      const char* start = p;
      while (p < stop && *p != ' ' && *p != '\t') ++p;
      double value = 0;
      TryParseFloatQuick(std::string_view(start, static_cast<std::size_t>(p - start)), value);
      line.Numbers[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
    skip();
    if (line.Type == 1) {
      // The name is the rest of the line, not one token, so blanks inside it survive and only
      // those at its end go.
      const char* nameEnd = stop;
      while (nameEnd > p && (nameEnd[-1] == ' ' || nameEnd[-1] == '\t')) --nameEnd;
      line.Name = PlainName(std::string(p, nameEnd));
    }
    file.push_back(std::move(line));
  }
  return file;
}

// The point p placed by m (position, then the rows of the matrix), appended to out.
void Place(const std::array<float, 12>& m, const float* p, std::vector<float>& out) {
  const float x = m[0] + m[3] * p[0] + m[4] * p[1] + m[5] * p[2];
  const float y = m[1] + m[6] * p[0] + m[7] * p[1] + m[8] * p[2];
  const float z = m[2] + m[9] * p[0] + m[10] * p[1] + m[11] * p[2];
  out.insert(out.end(), {x, y, z});
}

}  // namespace

void PlainMesh::Clear() {
  Points.clear();
  Polygons.clear();
  Edges.clear();
  Optional.clear();
}

std::string PlainName(std::string name) {
  // Only ASCII letters change, whatever the locale: "S\3001S01.DAT" becomes "s/3001s01.dat".
  for (char& c : name) c = c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  return name;
}

bool ReadPlainFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  text.clear();
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return true;
}

void PlainFlatten::Part(const std::string& name, PlainMesh& mesh) { Flatten(PlainName(name), kIdentity, kMainColor, mesh); }

void PlainFlatten::Flatten(const std::string& name, const std::array<float, 12>& m, int color, PlainMesh& mesh) {
  // The pointer stays good through the recursion below, though deeper calls add to files_: an
  // unordered_map doesn't move its elements when it grows.
  const File* file = Find(name);
  if (!file) return;
  for (const PlainLine& line : *file) {
    // Colour 16 takes the colour handed down: under a reference in colour 4, a line in 16 comes
    // out as 4.
    const int c = line.Color == kMainColor ? color : line.Color;
    const float* n = line.Numbers.data();
    if (line.Type == 1) {
      std::array<float, 12> child;
      for (int r = 0; r < 3; ++r) {
        // Parent and reference are folded into one placement, so each point is transformed once
        // however deep it lies. An unturned parent at x 10 with a reference at x 5 gives 15.
        child[r] = m[r] + m[3 + r * 3] * n[0] + m[4 + r * 3] * n[1] + m[5 + r * 3] * n[2];
        for (int col = 0; col < 3; ++col)
          child[3 + r * 3 + col] = m[3 + r * 3] * n[3 + col] + m[4 + r * 3] * n[6 + col] + m[5 + r * 3] * n[9 + col];
      }
      Flatten(line.Name, child, c, mesh);
    } else if (line.Type == 2) {
      Place(m, n, mesh.Edges);
      Place(m, n + 3, mesh.Edges);
    } else if (line.Type == 5) {
      mesh.Optional.push_back(static_cast<float>(c));
      for (int p = 0; p < 4; ++p) Place(m, n + 3 * p, mesh.Optional);
    } else {
      // Points carries no separators: a reader must step through it by the counts stored here.
      mesh.Polygons.insert(mesh.Polygons.end(), {c, line.Type});
      for (int p = 0; p < line.Type; ++p) Place(m, n + 3 * p, mesh.Points);
    }
  }
}

const PlainFlatten::File* PlainFlatten::Find(const std::string& name) {
  // A name that gave no lines stays in the map as an empty entry, so asking again doesn't touch
  // the disk.
  if (const auto it = files_.find(name); it != files_.end()) return it->second.empty() ? nullptr : &it->second;
  File file;
  std::string text;
  // The first folder that has the file wins, so parts hides a file of the same name in p.
  for (const char* folder : {"parts/", "p/"})
    if (ReadPlainFile((library_ / folder).string() + name, text)) {
      file = Parse(text);
      break;
    }
  return &(files_[name] = std::move(file));
}

}  // namespace pawnsmith::bench
