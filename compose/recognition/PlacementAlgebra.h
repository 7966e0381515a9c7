#pragma once
// The few pieces of placement arithmetic that recognising a figure needs: undoing a placement,
// reading turns back out of a matrix, and writing numbers into instructions.
#include <array>
#include <string>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// The inverse of a placement (a 3x3 part that is invertible, a translation, row 3 = 0 0 0 1).
TDATMatrix InversePlacement(const TDATMatrix& placement);

// Turns in degrees (x, y, z) such that the instruction words "x,X,y,Y,z,Z", applied in that
// order, give the matrix's 3x3 part as nearly as turns can.
std::array<Extended, 3> InstructionTurns(const TDATMatrix& placement);

// The turn t turned further about its own x, y or z axis (0, 1, 2) by a radians.
TDATMatrix TurnedAbout(const TDATMatrix& t, int axis, Extended a);

// A number for an instruction: at most four decimals, no trailing zeros, never "-0", always
// with "." whatever the locale.
std::string InstructionNumber(Extended value);

}  // namespace pawnsmith
