// Composing a figure for comparison with lines read.
#include "compose/FigureTrial.h"

#include <cmath>

#include "base/Errors.h"

namespace pawnsmith {

namespace {

// Positions are written with two decimals and matrix cells with three.
constexpr Extended kCellWeight = 10;
constexpr Extended kHalfPositionDecimal = 0.005L;
constexpr Extended kHalfCellDecimal = 0.0005L;
// Aims inside the rounding interval, clear of its edges.
constexpr Extended kExcessMargin = 0.8L;

}  // namespace

FigureTrial ComposeTrial(const FigureChoices& choices, const IniFile* catalogue, bool withLines) {
  FigureTrial trial;
  FigureEditor editor;
  // The catalogue goes in before the choices: choosing a part looks up its instruction at once,
  // and finds none there if the catalogue comes later.
  if (catalogue) editor.UseCatalogue(*catalogue);
  try {
    ApplyChoices(editor, choices);
    // Called for its effect on the slots, whose matrices are copied below; the text itself is
    // dropped.
    editor.FigureText();
  } catch (const Error&) {
    // Composed is still false and the arrays hold their initial values, so a caller must check it
    // before reading a placement.
    return trial;
  }
  trial.Composed = true;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const TDATSubPart& element = editor.Figure().Slot(slot);
    const auto index = static_cast<std::size_t>(slot);
    trial.Placement[index] = element.Matrix;
    if (withLines && !element.SubPart().empty() && element.SubPart() != "DUMMY")
      trial.Line[index] = element.GetLineText();
  }
  return trial;
}

Extended LineError(const TDATMatrix& placement, const TDATMatrix& read) {
  Extended sum = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      // A cell off by 0.0005 counts as 0.005, the same as a position off by half its last decimal.
      const Extended d = (placement(r, c) - read(r, c)) * (c == 3 ? 1 : kCellWeight);
      sum += d * d;
    }
  return sum;
}

Extended LineExcess(const TDATMatrix& placement, const TDATMatrix& read) {
  Extended sum = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const Extended half = c == 3 ? kHalfPositionDecimal : kHalfCellDecimal;
      // Up to 0.004 in a position or 0.0004 in a cell costs nothing. A position off by 0.0045 is
      // 0.0005 over, a tenth of half, and adds 0.01.
      const Extended over = std::fabs(placement(r, c) - read(r, c)) - kExcessMargin * half;
      if (over > 0) sum += (over / half) * (over / half);
    }
  return sum;
}

Extended PositionError(const TDATMatrix& placement, const TDATMatrix& read) {
  Extended sum = 0;
  for (int r = 0; r < 3; ++r) {
    const Extended d = placement(r, 3) - read(r, 3);
    sum += d * d;
  }
  return sum;
}

}  // namespace pawnsmith
