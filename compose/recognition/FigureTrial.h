#pragma once
// One composition of a figure from choices, kept for reading: each slot's placement and line.
#include <array>
#include <memory>
#include <string>

#include "compose/editor/FigureChoices.h"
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

// Composes figure after figure that differ mostly in their angles, as solving one does: the
// editor is set up again only when a part, colour, instruction or the arms change, and a
// line is written only when asked for. Gives what ComposeTrial gives, byte for byte.
class TrialComposer {
public:
  explicit TrialComposer(const IniFile* catalogue) : catalogue_(catalogue) {}

  // False when an instruction was faulty or a slot lands beyond what a line can hold; the
  // placements and lines are then not to be read.
  bool Compose(const FigureChoices& choices);
  const TDATMatrix& Placement(int slot) const;
  long Count() const { return count_; }  // the compositions made
  // The slot's line without its line end; empty for no part.
  std::string Line(int slot) const;
  // The last composition whole, for the readers of a FigureTrial.
  FigureTrial Trial(bool withLines = true) const;

private:
  bool SameSetUp(const FigureChoices& choices) const;

  const IniFile* catalogue_;
  std::unique_ptr<FigureEditor> editor_;
  FigureChoices setUp_;  // the choices the editor was set up with (their angles not kept)
  bool faulty_ = false;  // the set-up's instructions threw
  bool composed_ = false;
  long count_ = 0;
};

// The squared distance of a slot's placement from the numbers of a line read, positions in
// LDraw units and matrix cells scaled to weigh alike by the decimals written.
Extended LineError(const TDATMatrix& placement, const TDATMatrix& read);

// How far a slot's numbers lie outside the reach of the numbers read, each measured against
// half its last written decimal (with a margin): 0 where every number writes as read.
Extended LineExcess(const TDATMatrix& placement, const TDATMatrix& read);

// The same for the position alone.
Extended PositionError(const TDATMatrix& placement, const TDATMatrix& read);

}  // namespace pawnsmith
