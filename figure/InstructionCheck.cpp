// Trying an instruction on a figure of its own, with stand-ins for the part and for the other
// half of an accessory's placement.
#include "figure/InstructionCheck.h"

#include "base/Errors.h"
#include "figure/DATMinifig.h"
#include "figure/InstructionWords.h"
#include "figure/SlotTable.h"

namespace pawnsmith {

namespace {

// Any name: the part's file is never read.
constexpr std::string_view kStandInPart = "part.dat";
// The other half of an accessory's placement, at the origin: it adds nothing to the numbers of
// the half that is tried. Its words serve both families (f,X,Y,Z and v,Y,Z).
constexpr std::string_view kStandInHeadgear = "f,0,0,0";
constexpr std::string_view kStandInPlume = "f,0,0,0";
constexpr std::string_view kStandInVisor = "v,0,0";

// The message without the stand-in's part in it: it names only what the user wrote.
std::string WithoutStandIn(std::string message, const std::string& standInPart) {
  if (const std::size_t at = message.find(standInPart); at != std::string::npos)
    message.erase(at, standInPart.size());
  return message;
}

void TryAccessory(std::string_view own, std::string_view headgear) {
  for (const bool oldParts : {false, true}) {
    TDATMinifig figure;
    figure.UseOldParts = oldParts;
    figure.PlaceHeadgearAccessory(kStandInPart, own, 0, headgear);
  }
}

// The string serves when an accessory of either family can be placed by it: the placement reads
// only the numbers the accessory's family takes, whatever word comes first.
std::string AttachmentStringFault(std::string_view text) {
  const InstructionWords words(text, kHeadgearString);
  if (words.Count() == 0)
    return "Empty " + words.Context() + ": it needs the point an accessory attaches at (f,X,Y,Z or v,Y,Z)";
  std::string faults[2];
  const std::string_view standIns[2] = {kStandInVisor, kStandInPlume};
  for (int i = 0; i < 2; ++i) {
    try {
      TryAccessory(standIns[i], text);
      return "";
    } catch (const Error& error) {
      faults[i] = WithoutStandIn(error.what(), InstructionWords(standIns[i], kAccessoryInstruction).Context() + " with ");
    }
  }
  return faults[LowerAscii(words.Word(0)) == "f" ? 1 : 0];
}

}  // namespace

std::string InstructionFault(int slot, std::string_view text) {
  if (slot < 0 || slot >= FigureSlotCount || !SlotTakesInstruction(slot))
    return "The slot takes no instruction";
  if (Facts(slot).Instruction == SlotInstruction::AttachmentString) return AttachmentStringFault(text);
  try {
    if (slot == SlotHatAccessory) {
      TryAccessory(text, kStandInHeadgear);
      return "";
    }
    for (const bool oldParts : {false, true}) {
      TDATMinifig figure;
      figure.UseOldParts = oldParts;
      if (slot == SlotNeckwear)
        figure.PlaceNeckwear(kStandInPart, text);
      else
        figure.PlaceTool(kStandInPart, slot == SlotLeftTool ? 'l' : 'r', 0, text);
    }
  } catch (const Error& error) {
    return WithoutStandIn(error.what(), " with " + InstructionWords(kStandInHeadgear, kHeadgearString).Context());
  }
  return "";
}

}  // namespace pawnsmith
