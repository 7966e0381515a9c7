#pragma once
// Where a whole figure stands in a model: composed at the origin, turned about the origin and
// then moved, every line alike. Without a placement the figure's text is the pose's own.
#include <array>
#include <optional>
#include <string>

#include "ldraw/DATBase.h"
#include "ldraw/DATMatrix.h"

namespace pawnsmith {

struct FigurePlacement {
  std::array<Extended, 3> At{};  // LDraw units
  // The turn about the vertical axis, in degrees, the way an angle box turns the head; or,
  // where the figure is turned otherwise, its whole rotation (the rows of an LDraw matrix).
  // Neither: not turned.
  std::optional<Extended> Turn;
  std::optional<std::array<Extended, 9>> Rotation;

  bool IsIdentity() const { return At == std::array<Extended, 3>{} && !Turn && !Rotation; }
  bool operator==(const FigurePlacement&) const = default;
};

// The placement applied to one slot already placed at the origin: the turn, then the move.
void ApplyFigurePlacement(TDATElement& slot, const FigurePlacement& placement);

class TDATMinifig;
// The lines of a figure already placed at the origin (TDATMinifig::PlaceFigure), each slot that
// holds a part moved by the placement, ending in CR LF; the figure itself stays at the origin.
// Throws where a slot would land beyond what a line can hold.
std::string PlacedFigureText(const TDATMinifig& figure, const FigurePlacement& placement);

// The rotation part as a matrix (the identity without a turn), for reading placements back.
TDATMatrix FigureRotation(const FigurePlacement& placement);

}  // namespace pawnsmith
