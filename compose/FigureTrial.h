#pragma once
// One composition of a figure from choices, kept for reading: each slot's placement and line.
#include <array>
#include <string>

#include "compose/FigureChoices.h"
#include "config/IniFile.h"

namespace pawnsmith {

struct FigureTrial {
  bool Composed = false;  // false when an instruction was faulty
  std::array<TDATMatrix, FigureSlotCount> Placement{};
  std::array<std::string, FigureSlotCount> Line;  // without line end; empty for no part
};

// withLines false leaves Line empty: fitting angles needs only the placements.
FigureTrial ComposeTrial(const FigureChoices& choices, const IniFile* catalogue,
                         bool withLines = true);

// The squared distance of a slot's placement from the numbers of a line read, positions in
// LDraw units and matrix cells scaled to weigh alike by the decimals written.
Extended LineError(const TDATMatrix& placement, const TDATMatrix& read);

// How far a slot's numbers lie outside the reach of the numbers read, each measured against
// half its last written decimal (with a margin): 0 where every number writes as read.
Extended LineExcess(const TDATMatrix& placement, const TDATMatrix& read);

// The same for the position alone.
Extended PositionError(const TDATMatrix& placement, const TDATMatrix& read);

}  // namespace pawnsmith
