#pragma once
// Where pawnsmith figure stands the figure: --at X,Y,Z moves it, --turn DEGREES turns it about
// the vertical axis (as the head's box turns the head) and --turn with nine numbers gives its
// whole rotation, the rows of an LDraw matrix. The same options print a placement back for
// --list.
#include <array>
#include <string>
#include <string_view>

#include "figure/FigurePlacement.h"

namespace pawnsmith::app {

// "X,Y,Z": three finite LDraw numbers.
std::array<Extended, 3> ParseAtOption(std::string_view text);
// "DEGREES" (at most five decimals; a minus sign turns the other way) or nine finite numbers
// "A,B,C,D,E,F,G,H,I" that make a rotation: its rows at right angles and of length 1 within
// a thousandth, and no mirror. Sets the placement's turn, keeping its move.
void ApplyTurnOption(std::string_view text, FigurePlacement& placement);

// The options that give the placement ("--at 10,0,-20 --turn 45"), empty for none.
std::string PlacementOptionsText(const FigurePlacement& placement);

}  // namespace pawnsmith::app
