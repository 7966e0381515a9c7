#pragma once
// The floor the benchmarks hold the preview's loading against: a plain flatten, written as
// plainly as it gets, that reads each file it meets once (from the library's parts and p
// folders, by the lower-case name a Linux copy of the library keeps, with the C library's own
// calls), parses it (blank-separated tokens, the quickest number reader there is), places it and
// emits float polygons, edge lines and optional lines, and nothing else: no cache kept from one
// flatten to the next, no stamps, no error rules, no unusual lines.
#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace pawnsmith::bench {

struct PlainMesh {
  std::vector<float> Points;
  std::vector<int> Polygons;    // colour, point count
  std::vector<float> Edges;
  std::vector<float> Optional;  // colour, two points and two control points each

  void Clear();
};

struct PlainLine {
  int Type;
  int Color;
  std::array<float, 12> Numbers;
  std::string Name;  // of a reference: lower case, folders joined with "/"
};

class PlainFlatten {
public:
  explicit PlainFlatten(std::filesystem::path library) : library_(std::move(library)) {}

  // Appends the part file `name` (as a reference gives it) in colour 16 at the origin.
  void Part(const std::string& name, PlainMesh& mesh);
  std::size_t FilesRead() const { return files_.size(); }

private:
  using File = std::vector<PlainLine>;
  void Flatten(const std::string& name, const std::array<float, 12>& m, int color, PlainMesh& mesh);
  const File* Find(const std::string& name);

  std::filesystem::path library_;
  std::unordered_map<std::string, File> files_;
};

// A reference's name as PlainFlatten looks it up.
std::string PlainName(std::string name);

// The whole file, or false when it cannot be opened.
bool ReadPlainFile(const std::string& path, std::string& text);

}  // namespace pawnsmith::bench
