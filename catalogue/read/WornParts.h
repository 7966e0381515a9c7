#pragma once
// The boxes that start on a part (head, torso, hips, legs) start on the part the figure wears
// in their slot, so that box and figure agree from the first moment. A figure's built-in part
// may be a "~Moved to" stub; the box then shows the part the stub leads to. Where the box does not
// offer that part, it keeps the entry of its default description, and the figure is to take
// the part that entry names instead.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/read/PartCatalogue.h"

namespace pawnsmith {

struct SlotPart {
  int Slot;
  std::string Part;  // a file name as the box's entries give it
};

// slotPart: the file name (with or without ".dat") that the figure's slot holds; empty for
// none. Stubs are read from the library in ldrawBaseFolder; an empty folder changes nothing.
// Returns the slots whose box now shows another part than the figure wears, with that part.
std::vector<SlotPart> SelectWornParts(PartCatalogue& catalogue, std::string_view ldrawBaseFolder,
                                      const std::function<std::string(int slot)>& slotPart);

}  // namespace pawnsmith
