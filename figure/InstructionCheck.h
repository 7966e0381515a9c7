#pragma once
// Whether a slot's instruction can place a part at all, told before any part is chosen: where an
// instruction comes from a template or the command line, a fault is refused where it is given,
// not first when the figure is composed.
#include <string>
#include <string_view>

namespace pawnsmith {

// Empty when the text can be the slot's instruction; otherwise the message placing a part by it
// gives (an unknown word, a number that does not read or is missing, a placement beyond the
// numbers a line can hold). The tools', the neckwear's and the accessory's instructions are tried
// as they place their part, with the angles 0 and either arm variant; the headgear's attachment
// string, which may not be empty, serves when it places an accessory of either family (the
// numbers of "v,Y,Z" or of "f,X,Y,Z"). A placement that only a figure's angles, or the two halves
// of an accessory's placement together, carry beyond those numbers is still found when the figure
// is composed. A slot that takes no instruction has a fault for any text.
std::string InstructionFault(int slot, std::string_view text);

}  // namespace pawnsmith
