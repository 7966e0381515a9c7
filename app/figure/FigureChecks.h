#pragma once
// What the figure options name that must be there: each --part file in the LDraw library, and
// each --color number among the library's colours (LDConfig.ldr) or the catalogue's, or a direct
// colour. A part or colour that is not there is an error, unless --allow-missing takes it as
// it is. Parts and colours of a figure read from a document, a template or drawn at random are
// taken as they are.
#include <string>

#include "app/FigureConfiguration.h"
#include "app/figure/FigureRequest.h"

namespace pawnsmith::app {

// Throws Error naming every --part file that LDrawBaseFolder()'s PARTS and P folders lack and
// every --color number that is nowhere defined. Without a library (LDrawBaseFolder() empty)
// nothing is checked, and without its LDConfig.ldr no colour.
void CheckNamedPartsAndColors(const FigureRequest& request, const FigureCatalogue* catalogue);

// The LDraw base folder as the user wrote it: without the separator the settings append.
std::string LibraryFolderName(const std::string& ldrawBaseFolder);

// Whether the request names a part or a colour to check, and so needs the library.
bool NamesPartsOrColors(const FigureRequest& request);

}  // namespace pawnsmith::app
