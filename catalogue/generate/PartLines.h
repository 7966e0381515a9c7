#pragma once
// A library file's drawing lines, parsed once: the references (type 1) and the lines,
// triangles and quadrilaterals (types 2 to 4), in the file's order and its own frame.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/generate/Vectors.h"

namespace pawnsmith::catalogue {

struct PartLine {
  int Points = 0;  // 2 to 4 for a shape; 0 for a reference
  std::array<Vec3, 4> Corners{};
  Placement Inner;       // a reference's placement
  std::string Name;      // a reference's file name as written (blanks inside kept)
  std::string BaseName;  // the name in lower case, without folders
  // Where the name leads, found on the first walk through the line.
  mutable bool Resolved = false, Primitive = false;
  mutable const std::string* Target = nullptr;
};

struct ParsedLines {
  std::vector<PartLine> Lines;
};

// The drawing lines of a file's text. A line with a number the viewers cannot read either is
// left out, as it draws nothing.
ParsedLines ParseLines(std::string_view text);

}  // namespace pawnsmith::catalogue
