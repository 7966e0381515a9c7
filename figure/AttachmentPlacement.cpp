/*
 * Places the parts that hang on an attachment point: a tool in either hand, a neckwear and a
 * headgear's accessory. Each placing method puts the part into its slot, applies the steps its
 * instruction asks for, and ends by requiring a placement that can be written. A non-empty
 * instruction is remembered in the figure, so a later call with an empty one uses the last again.
 * Tools and neckwear walk their instruction keyword by keyword, while an accessory's first word
 * selects one of two fixed calculations. The neckwear's instruction also shifts the head and what
 * sits on it, and ApplyHeadOffsets applies that shift to a single slot.
 */
#include <cmath>
#include <string>

#include "figure/DATMinifig.h"
#include "figure/FinitePlacement.h"
#include "figure/InstructionWords.h"
#include "figure/PoseConstants.h"
#include "figure/SlotTransforms.h"
#include "base/Errors.h"

namespace pawnsmith {

using namespace pose;

namespace {

// Longer instructions lie outside what the catalogue format supports.
constexpr int MaxInstructionWords = 255;

// Called before the first word is applied. 255 words still pass, 256 throw.
void CheckWalkable(const InstructionWords& words) {
  if (words.Count() > MaxInstructionWords)
    throw Error("Too many words (" + std::to_string(words.Count()) + ", at most " +
                std::to_string(MaxInstructionWords) + ") in " + words.Context());
}

// A word that is no keyword stops the walk: silently skipping it would hide a typing error in
// MiniPart.ini behind a part that sits slightly wrong.
[[noreturn]] void ThrowUnknownWord(const InstructionWords& words, int index) {
  const std::string& word = words.Word(index);
  // An empty word would show as nothing between quotes, so its position is given instead, counted
  // from 1: index 2 is reported as word 3.
  if (word.empty())
    throw Error("Empty word (word " + std::to_string(index + 1) + ") in " + words.Context());
  throw Error("Unknown word \"" + word + "\" in " + words.Context());
}

// Position (0, 0, 0) with the given 3x3 rows.
Placement Rotation(Extended a, Extended b, Extended c, Extended d, Extended e, Extended f,
                   Extended g, Extended h, Extended i) {
  return Placement{0, 0, 0, a, b, c, d, e, f, g, h, i};
}

}  // namespace

// Side must be a lower-case 'l' or 'r'; with any other value nothing is changed.
void TDATMinifig::PlaceTool(std::string_view Part, char Side, float Angle,
                            std::string_view Instruction) {
  const std::string lowered = LowerAscii(Instruction);
  // Returning here also keeps the remembered instruction as it was. PlaceHeadgearAccessory
  // differs: it stores its instructions even without a part.
  if (Part.empty()) return;

  int slotIndex = 0;
  Extended sideSign = 0;
  std::string* remembered = nullptr;
  if (Side == 'l') {
    slotIndex = SlotLeftTool;
    sideSign = -1;
    remembered = &leftToolInstruction_;
  } else if (Side == 'r') {
    slotIndex = SlotRightTool;
    sideSign = 1;
    remembered = &rightToolInstruction_;
  } else {
    return;
  }

  if (!lowered.empty()) *remembered = lowered;
  TDATSubPart& tool = Slot(slotIndex);
  tool.SetSubPart(Part);

  const InstructionWords words(*remembered, kToolInstruction);
  CheckWalkable(words);

  const bool oldParts = SideWearsOldParts(Side == 'l');
  // This turn has to come before the walk: turns and shifts do not commute, so the instruction's
  // steps would otherwise give another placement.
  if (oldParts) ApplyRy(tool, 90);

  // The index advances by a keyword and its numbers: "rx 90 t 0 -10 0" is read at 0 and 2 and ends
  // at 6. A surplus number is taken for a keyword, so "x 10 20" throws at "20".
  for (int i = 0; i < words.Count();) {
    const std::string& keyword = words.Word(i);
    if (keyword == "x" || keyword == "y" || keyword == "z" || keyword == "rx" ||
        keyword == "ry" || keyword == "rz") {
      const Extended v = words.Value(i + 1, keyword, 1);
      // "rx", "ry" and "rz" turn about the side's own axis, so they mirror between the hands.
      const Extended s = keyword.size() == 2 ? sideSign : 1;
      const char axis = keyword.back();
      // The last letter picks the axis for both spellings. "ry 30" turns about (0, -1, 0) on the
      // left and (0, 1, 0) on the right, while "y 30" turns about (0, 1, 0) on both.
      tool.RotateAboutAxis(v, axis == 'x' ? s : 0, axis == 'y' ? s : 0, axis == 'z' ? s : 0);
      i += 2;
    } else if (keyword == "t") {
      const Extended x = words.Value(i + 1, keyword, 3);
      const Extended y = words.Value(i + 2, keyword, 3);
      const Extended z = words.Value(i + 3, keyword, 3);
      // The new hand measures the offset from its grip point.
      if (oldParts)
        tool.Translate(x, y, z);
      else
        tool.Translate(x, y - GripY, z - GripZ);
      i += 4;
    } else {
      ThrowUnknownWord(words, i);
    }
  }

  // The angle is rounded to float before its cosine and sine are taken in Extended. A wider theta
  // would change the last digits of the placement.
  const float theta = RadiansAsFloat(Angle);
  const Extended c = std::cos(static_cast<Extended>(theta));
  const Extended s = std::sin(static_cast<Extended>(theta));
  const Placement turn = Rotation(c, 0, s, 0, 1, 0, -s, 0, c);
  if (oldParts) {
    ApplyFixed(tool, turn);
  } else {
    // The turn in the hand is about the vertical line through the grip point.
    tool.Translate(0, GripY, GripZ);
    ApplyFixed(tool, turn);
    // Takes back the shift made before the turn, so that the grip line stays where it was.
    // GripTilt has to follow the turn, as the two do not commute.
    tool.Translate(0, -GripY, -GripZ);
    ApplyFixed(tool, GripTilt);
  }
  RequireWritablePlacement(tool, words.Context());
}

void TDATMinifig::PlaceNeckwear(std::string_view Part, std::string_view Instruction) {
  const std::string lowered = LowerAscii(Instruction);
  if (Part.empty()) return;

  TDATSubPart& neckwear = Slot(SlotNeckwear);
  neckwear.SetSubPart(Part);
  if (!lowered.empty()) neckwearInstruction_ = lowered;
  // Hat and accessory get the same "th" shift as the head, so the three keep their distances from
  // one another.
  WalkNeckwearInstruction(&neckwear, {&Slot(SlotHead), &Slot(SlotHat), &Slot(SlotHatAccessory)});
}

void TDATMinifig::ApplyHeadOffsets(TDATSubPart& headSlot) {
  // Only a neckwear in its slot moves the head; the placeholder still counts, as it always did.
  if (Slot(SlotNeckwear).SubPart().empty()) return;
  // Without a neckwear to move, the walk still reads every word but applies only the "th" shifts.
  // Translate adds to the placement the slot has, so a second call on the same placement would
  // shift it twice.
  WalkNeckwearInstruction(nullptr, {&headSlot});
}

// neckwear may be null, but the pointers in headGroup must not be. With "tn 0 2 0 th 0 -4 0" the
// neckwear moves by 2 in y and each slot of the head group by -4.
void TDATMinifig::WalkNeckwearInstruction(TDATSubPart* neckwear, std::initializer_list<TDATSubPart*> headGroup) {
  const InstructionWords words(neckwearInstruction_, kNeckwearInstruction);
  CheckWalkable(words);

  for (int i = 0; i < words.Count();) {
    const std::string& keyword = words.Word(i);
    // There are no sides to mirror here, so "rx", "ry" and "rz" count as unknown words.
    if (keyword == "x" || keyword == "y" || keyword == "z") {
      const Extended v = words.Value(i + 1, keyword, 1);
      if (neckwear)
        neckwear->RotateAboutAxis(v, keyword == "x" ? 1 : 0, keyword == "y" ? 1 : 0, keyword == "z" ? 1 : 0);
      i += 2;
    } else if (keyword == "th" || keyword == "tn") {
      const Extended x = words.Value(i + 1, keyword, 3);
      const Extended y = words.Value(i + 2, keyword, 3);
      const Extended z = words.Value(i + 3, keyword, 3);
      if (keyword == "tn") {
        if (neckwear) neckwear->Translate(x, y, z);
      } else {
        for (TDATSubPart* slot : headGroup) slot->Translate(x, y, z);
      }
      i += 4;
    } else {
      ThrowUnknownWord(words, i);
    }
  }
  if (neckwear) RequireWritablePlacement(*neckwear, words.Context());
  for (TDATSubPart* slot : headGroup) RequireWritablePlacement(*slot, words.Context());
}

void TDATMinifig::PlaceHeadgearAccessory(std::string_view Part,
                                         std::string_view AccessoryInstruction, float Angle,
                                         std::string_view HeadgearInstruction) {
  const std::string lowered = LowerAscii(AccessoryInstruction);
  // Both instructions are stored before the part is looked at, so a call without a part still sets
  // them for the next one. The headgear's is not lowered; only its numbers are read below.
  if (!lowered.empty()) accessoryInstruction_ = lowered;
  if (!HeadgearInstruction.empty()) headgearInstruction_ = std::string(HeadgearInstruction);
  if (Part.empty() || headgearInstruction_.empty()) return;

  TDATSubPart& accessory = Slot(SlotHatAccessory);
  accessory.SetSubPart(Part);

  const InstructionWords own(accessoryInstruction_, kAccessoryInstruction);
  const InstructionWords headgear(headgearInstruction_, kHeadgearString);
  // Caught before Word(0) is asked for, so that the error can say what the instruction lacks.
  if (own.Count() == 0)
    throw EListError(EListError::OutOfBounds(0).what() +
                     std::string(": the headgear accessory has no placement instruction; it needs "
                                 "its kind (\"f\" or \"v\") and its attachment point"));
  const std::string& kind = own.Word(0);

  if (kind == "f") {
    ApplyRy(accessory, Angle);
    // The shift brings the accessory's point onto the headgear's: own "f 0 2 0" against a
    // headgear's 0 -5 -3 gives (0, -7, -3). The headgear's first word is not compared with the
    // kind.
    const Extended dx = headgear.Value(1, "f", 3) - own.Value(1, "f", 3);
    const Extended dy = headgear.Value(2, "f", 3) - own.Value(2, "f", 3);
    const Extended dz = headgear.Value(3, "f", 3) - own.Value(3, "f", 3);
    accessory.Translate(dx, dy, dz);
  } else if (kind == "v") {
    const Extended hingeY = own.Value(1, "v", 2);
    const Extended hingeZ = own.Value(2, "v", 2);
    // Moves the hinge to the origin, so that the turn about the x axis below leaves it in place;
    // the position in that transform then puts it back.
    accessory.Translate(0, -hingeY, -hingeZ);
    const float theta = RadiansAsFloat(Angle);
    const Extended c = std::cos(static_cast<Extended>(theta));
    const Extended s = std::sin(static_cast<Extended>(theta));
    ApplyFixed(accessory, Placement{0, hingeY, hingeZ, 1, 0, 0, 0, c, -s, 0, s, c});
    // With the hinge back at its own point, only the difference to the headgear's remains: own "v
    // -10 4" against -12 6 shifts by -2 in y and 2 in z, whatever the angle. x is left alone.
    const Extended dy = headgear.Value(1, "v", 2) - hingeY;
    const Extended dz = headgear.Value(2, "v", 2) - hingeZ;
    accessory.Translate(0, dy, dz);
  }
  // Any other kind keeps the part without a placement of its own.
  RequireWritablePlacement(accessory, own.Context() + " with " + headgear.Context());
}

}  // namespace pawnsmith
