// A whole figure's placement applied to its slots.
#include "figure/FigurePlacement.h"

#include "figure/DATMinifig.h"
#include "figure/FinitePlacement.h"
#include "figure/SlotTable.h"
#include "ldraw/DATSubPart.h"

namespace pawnsmith {

// Rotation wins when both it and Turn are set. The move comes last, so At is measured along the
// model's axes, not the turned figure's: At {10,0,0} shifts x by 10 whatever the turn.
void ApplyFigurePlacement(TDATElement& slot, const FigurePlacement& placement) {
  if (placement.Rotation) {
    const auto& r = *placement.Rotation;
    slot.ApplyPlacement({0, 0, 0, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]}, false);
  } else if (placement.Turn) {
    // A rotation by minus the angle about +Y: the head's box turns the head the same way.
    slot.RotateAboutAxis(*placement.Turn, 0, 1, 0);
  }
  const auto& at = placement.At;
  if (at != std::array<Extended, 3>{}) slot.Translate(at[0], at[1], at[2]);
}

std::string PlacedFigureText(const TDATMinifig& figure, const FigurePlacement& placement) {
  std::string text;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    if (!SlotHoldsPart(figure.Slot(slot))) continue;
    const TDATSubPart& origin = figure.Slot(slot);
    // The placement goes onto a copy, since applying it to the figure's own slot would add it
    // again on each call.
    TDATSubPart placed;
    placed.SetSubPart(origin.FullFileName());
    placed.Color = origin.Color;
    placed.Matrix = origin.Matrix;
    placed.PositionDecimalPlaces = origin.PositionDecimalPlaces;
    placed.RotationDecimalPlaces = origin.RotationDecimalPlaces;
    ApplyFigurePlacement(placed, placement);
    // Slots that were writable at the origin can pass the limit once At is added, so the moved
    // copy is checked before its line is written.
    RequireWritablePlacement(placed, "the figure's placement");
    text += placed.GetLineText() + "\r\n";
  }
  return text;
}

TDATMatrix FigureRotation(const FigurePlacement& placement) {
  TDATSubPart probe;
  probe.Matrix = TDATMatrix::Identity();
  // Clearing At leaves the identity probe with the rotation alone, computed by the same code that
  // turns the slots, so both agree on the sign of Turn.
  FigurePlacement turnOnly = placement;
  turnOnly.At = {};
  ApplyFigurePlacement(probe, turnOnly);
  return probe.Matrix;
}

}  // namespace pawnsmith
