#pragma once
// Reading a figure's choices from its lines, once each line has been given a slot.
//
// The slots hang from each other as the table of slots says (the hips carry the torso, the
// neckwear, the head group and the arms; each leg its footwear). The reading walks that tree
// from its roots: each angle is read straight from the numbers of the lines it alone moves, by
// least squares over the sinusoids three placements of those slots give (AngleReading.h), and
// of the angle box values that write those lines as read, the one a person would have typed is
// taken (the fewest decimals, then the nearest); each attachment takes the catalogue's
// instruction, none, or one read from its line, the first whose line comes back. Where a
// slot's line does not come back, the reading goes back to the next value of the slot above it.
// Every check places single slots with the figure's own operations (FigureProbe.h), and the
// choices found are confirmed by composing the whole figure once.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "compose/editor/FigureChoices.h"
#include "compose/recognition/ReadLines.h"
#include "config/IniFile.h"

namespace pawnsmith {

// The lines of one run, by slot; a slot without a line holds no part.
struct FigureLines {
  bool OldParts = false;
  std::array<const ReadLine*, FigureSlotCount> Line{};
  // Where the figure may stand, read at in turn; or, with FitPlacement, a first guess that the
  // reading fits to the lines and then writes with the fewest decimals that give them back.
  std::vector<FigurePlacement> Placements{FigurePlacement{}};
  bool FitPlacement = false;
};

struct ReadingOutcome {
  std::optional<FigureChoices> Choices;  // set when every line came back
  bool Rewritten = false;  // some line came back only within rounding, or with other blanks or case
  int Slot = -1;           // otherwise the slot whose line did not
  std::string Why;
  int Progress = 0;  // how many slots held before the failure, to tell near misses apart
  // The slots whose lines (or lack of one) decided the failure: another reading that gives
  // these slots the same lines fails the same way.
  std::array<bool, FigureSlotCount> Decisive{};
  int Derived = 0;                                  // the instructions read from lines
  std::array<bool, FigureSlotCount> DerivedSlot{};  // the slots they place
  long Placements = 0;  // the single-slot placements the reading made
  bool Misfit = false;  // the slot's line lies beyond rounding from anywhere the angles put it
  // With FitPlacement, the placements fitted to the lines (the likeliest first), for other
  // readings of the same lines to read at without fitting again; empty where the fit failed.
  std::vector<FigurePlacement> Settled;
  bool GaveUp = false;  // the budget ran out
};

// budget: the single-slot placements the reading may make; mostDerived: how many instructions
// read from the lines the choices may hold (the rest are the catalogue's or none).
inline constexpr int kAnyDerived = FigureSlotCount;
ReadingOutcome ReadFigure(const FigureLines& lines, const IniFile* catalogue, long budget,
                          int mostDerived = kAnyDerived);

}  // namespace pawnsmith
