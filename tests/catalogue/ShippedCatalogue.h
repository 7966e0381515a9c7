#pragma once
// What the catalogue tests read of the shipped MiniPart.ini and of a posed figure: a section's
// entries with the group comment they stand under, and a slot's placement as the geometry
// reader takes it.
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/generate/Geometry.h"
#include "figure/DATMinifig.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {

inline catalogue::Placement SlotPlacement(const TDATMinifig& figure, int slot) {
  catalogue::Placement p;
  const TDATMatrix& m = figure.Slot(slot).Matrix;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) p.M[r][c] = m(r, c);
    p.T[r] = m(r, 3);
  }
  return p;
}

struct ShippedEntry {
  std::string Key, Value;
  std::string Group;  // the "; -- ..." comment line it stands under, empty when none
};

inline std::vector<ShippedEntry> ShippedEntries(const std::string& section) {
  const std::string text = ReadTextFile(PAWNSMITH_SHIPPED_MINIPART);
  std::vector<ShippedEntry> entries;
  std::istringstream lines(text);
  std::string line, group;
  bool inSection = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("[")) {
      inSection = line == "[" + section + "]";
      group.clear();
    }
    if (!inSection) continue;
    if (line.starts_with("; -- ")) group = line;
    const std::size_t equals = line.find('=');
    if (line.starts_with(";") || equals == std::string::npos) continue;
    entries.push_back({line.substr(0, equals), line.substr(equals + 1), group});
  }
  return entries;
}

}  // namespace pawnsmith::test
