// Reading instructions back from placements.
#include "compose/recognition/DerivedInstructions.h"

#include <cmath>

#include "compose/recognition/PlacementAlgebra.h"
#include "figure/PoseConstants.h"

namespace pawnsmith {

namespace {

// A cell of a written matrix is off by at most half its last decimal; an axis left alone by a
// turn keeps its cell within this of 1 and the others within this of 0.
constexpr Extended kAxisTolerance = 0.002L;

std::string Words(std::string_view keyword, std::initializer_list<Extended> values) {
  std::string text(keyword);
  for (const Extended v : values) text += "," + InstructionNumber(v);
  return text;
}

void Append(std::string& instruction, const std::string& words) {
  if (!instruction.empty()) instruction += ",";
  instruction += words;
}

bool NearlyZero(Extended v) { return std::fabs(v) < kAxisTolerance; }

// The quarter turn the old hands give a tool before its instruction (rows 0 0 1, 0 1 0, -1 0 0).
TDATMatrix OldHandQuarterTurn(bool inverse) {
  TDATMatrix m = TDATMatrix::Identity();
  m(0, 0) = m(2, 2) = 0;
  m(0, 2) = inverse ? -1 : 1;
  m(2, 0) = inverse ? 1 : -1;
  return m;
}

}  // namespace

std::string TurnedInstruction::Text() const {
  std::string words;
  const char* names[] = {"x", "y", "z"};
  for (std::size_t axis = 0; axis < 3; ++axis)
    if (InstructionNumber(Turns[axis]) != "0") Append(words, Words(names[axis], {Turns[axis]}));
  Append(words, Rest);
  return words;
}

TurnedInstruction DerivedTool(bool oldParts, const TDATMatrix& bare, const TDATMatrix& read) {
  TDATMatrix transform = MultiplyMatrices(InversePlacement(bare), read);
  if (oldParts)
    transform = MultiplyMatrices(MultiplyMatrices(OldHandQuarterTurn(false), transform), OldHandQuarterTurn(true));
  const Extended gripY = oldParts ? 0 : pose::GripY, gripZ = oldParts ? 0 : pose::GripZ;
  return {InstructionTurns(transform),
          Words("t", {transform(0, 3), transform(1, 3) + gripY, transform(2, 3) + gripZ})};
}

TurnedInstruction DerivedNeckwear(const TDATMatrix& bare, const TDATMatrix& read, const TDATMatrix* headRead,
                                  const TDATMatrix& bareHead) {
  const TDATMatrix transform = MultiplyMatrices(InversePlacement(bare), read);
  std::string rest = Words("tn", {transform(0, 3), transform(1, 3), transform(2, 3)});
  if (headRead) {
    const TDATMatrix& head = bareHead;
    const Extended dx = (*headRead)(0, 3) - head(0, 3), dy = (*headRead)(1, 3) - head(1, 3),
                   dz = (*headRead)(2, 3) - head(2, 3);
    if (InstructionNumber(dx) != "0" || InstructionNumber(dy) != "0" ||
        InstructionNumber(dz) != "0")
      Append(rest, Words("th", {dx, dy, dz}));
  }
  return {InstructionTurns(transform), rest};
}

std::optional<AccessoryStrings> DerivedAccessoryStrings(const TDATMatrix& atOrigin, const TDATMatrix& read) {
  const TDATMatrix t = MultiplyMatrices(InversePlacement(atOrigin), read);
  // A plume turns about its vertical axis, a visor about the axis parallel to X.
  if (NearlyZero(t(1, 1) - 1) && NearlyZero(t(0, 1)) && NearlyZero(t(2, 1)))
    return AccessoryStrings{"f,0,0,0", Words("f", {t(0, 3), t(1, 3), t(2, 3)})};
  if (NearlyZero(t(0, 0) - 1) && NearlyZero(t(1, 0)) && NearlyZero(t(2, 0)) &&
      InstructionNumber(t(0, 3)) == "0")
    return AccessoryStrings{"v,0,0", Words("v", {t(1, 3), t(2, 3)})};
  return std::nullopt;
}

}  // namespace pawnsmith
