#pragma once
// Where pawnsmith figure starts from besides the default figure: a figure found in a file
// (--from), or a random one (--random).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "compose/recognition/FigureRecognition.h"
#include "compose/editor/RandomFigure.h"
#include "app/FigureConfiguration.h"

namespace pawnsmith::app {

// The options of pawnsmith figure that make these choices again (with the same --config).
std::string RemakeOptions(const FigureChoices& choices);

// Prints each figure's line range and the options that remake it, then the runs that looked
// like figures and did not come back, and why.
void WriteFigureList(const FigureSearch& search, std::ostream& out);

// The figure numbered (1-based) or the last; throws Error naming what the file holds.
const RecognisedFigure& ChosenFigure(const FigureSearch& search, std::optional<int> number,
                                     const std::string& path);

// A random figure from the catalogue's lists and the parts list of the LDraw folder, in the
// colours that the library's LDConfig.ldr (or the built-in table) draws solid, unless anyColor.
FigureChoices RandomFigure(std::uint64_t seed, const SlotLocks& locks, const FigureCatalogue& catalogue,
                           const std::string& ldrawFolder, bool anyColor);

}  // namespace pawnsmith::app
