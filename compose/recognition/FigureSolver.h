#pragma once
// Finds the choices that give a figure's lines back, once each line has been given a slot:
// the angles slot by slot along the chain they act through, and each attachment's instruction
// (the catalogue's where it gives the line, else one read from the line's transform).
#include <array>
#include <optional>
#include <string>

#include "compose/editor/FigureChoices.h"
#include "config/IniFile.h"
#include "ldraw/DATSubPart.h"

namespace pawnsmith {

// The lines of one run, by slot; a slot without a line holds no part.
struct SlotLines {
  bool OldParts = false;
  std::array<const TDATSubPart*, FigureSlotCount> Element{};  // the line as read; null: none
  std::array<std::string, FigureSlotCount> Text;              // the line without its line end
};

struct SolveOutcome {
  std::optional<FigureChoices> Choices;  // set when every line came back byte for byte
  int Slot = -1;                         // otherwise the slot whose line did not
  std::string Why;
  int Progress = 0;  // how many steps held before the failure, to tell near misses apart
  // The slots whose lines (or lack of one) decided the failure: another reading that gives
  // these slots the same lines fails the same way.
  std::array<bool, FigureSlotCount> Decisive{};
  int Derived = 0;        // the instructions read from lines, where solved
  std::array<bool, FigureSlotCount> DerivedSlot{};  // the slots they place
  long Compositions = 0;  // the compositions the solve made
  bool GaveUp = false;    // the budget ran out
};

// budget: the compositions the solve may make; past it, the solve gives up as failed.
// mostDerived: how many instructions read from the lines the choices may hold (the rest are
// the catalogue's or none).
inline constexpr int kAnyDerived = FigureSlotCount;
SolveOutcome SolveFigure(const SlotLines& lines, const IniFile* catalogue, long budget,
                         int mostDerived = kAnyDerived);

}  // namespace pawnsmith
