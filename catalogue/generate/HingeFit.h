#pragma once
// Which visors fit a headgear: a visor turns on the hinge of a helmet whose round features lie
// as far from the middle as its own, within HingeFit.
#include <vector>

#include "catalogue/generate/Generator.h"
#include "catalogue/generate/LibraryFiles.h"

namespace pawnsmith::catalogue {

// LDU between the helmet's hinge bumps and the visor's dimples, each measured from X = 0: the
// classic helmet 3842's sit 0.9 inside those of its visor 2447.
inline constexpr long double HingeFit = 0.95L;

// Leaves out of the accessories the visors placed by their shape whose hinge fits that of no
// headgear placed by its shape (the clone trooper's visor on no castle helmet); how many.
int LeaveOutVisorsThatFitNoHeadgear(LibraryFiles& library, std::vector<CatalogueEntry>& accessories,
                                    const std::vector<CatalogueEntry>& headgear);

}  // namespace pawnsmith::catalogue
