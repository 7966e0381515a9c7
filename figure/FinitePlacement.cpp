// The check that a placed slot still writes as numbers, and which instruction a slot answers to.
#include "figure/FinitePlacement.h"

#include <string>

#include "base/Errors.h"
#include "figure/DATMinifig.h"
#include "figure/InstructionWords.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

bool PlacementIsWritable(const TDATSubPart& reference) {
  for (int row = 0; row < 3; ++row) {
    if (!WritesAsFiniteNumber(reference.Matrix.m[row][3], reference.PositionDecimalPlaces))
      return false;
    for (int column = 0; column < 3; ++column) {
      if (!WritesAsFiniteNumber(reference.Matrix.m[row][column], reference.RotationDecimalPlaces))
        return false;
    }
  }
  return true;
}

void RequireWritablePlacement(const TDATSubPart& reference, std::string_view source) {
  if (PlacementIsWritable(reference)) return;
  throw Error("Placement out of range (a position or turn that is not a finite number) in " +
              std::string(source));
}

// The instructions whose numbers reach the slot; the other slots are placed by the pose alone.
std::string TDATMinifig::PlacementSource(int slot) const {
  const auto quoted = [](std::string_view description, const std::string& text) {
    return InstructionWords(text, description).Context();
  };
  switch (slot) {
    case SlotLeftTool: return quoted(kToolInstruction, leftToolInstruction_);
    case SlotRightTool: return quoted(kToolInstruction, rightToolInstruction_);
    case SlotNeckwear:
    case SlotHead:
    case SlotHat: return quoted(kNeckwearInstruction, neckwearInstruction_);
    case SlotHatAccessory:
      return quoted(kAccessoryInstruction, accessoryInstruction_) + " with " +
             quoted(kHeadgearString, headgearInstruction_);
    default: return "the pose";
  }
}

}  // namespace pawnsmith
