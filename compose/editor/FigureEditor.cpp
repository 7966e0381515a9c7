// How each choice changes the figure: the part rule of every slot, the instructions taken from
// the catalogue, and the angle boxes turned into the figure's pose.
#include "compose/editor/FigureEditor.h"

#include "base/Errors.h"
#include "catalogue/read/PlacementInstructions.h"
#include "base/Text1252.h"
#include "figure/SlotTable.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith {

namespace {

std::size_t SlotIndex(int slot) {
  if (slot < 0 || slot >= FigureSlotCount) throw EListError::OutOfBounds(slot);
  return static_cast<std::size_t>(slot);
}

}  // namespace

void FigureEditor::ChoosePart(int slot, const std::optional<std::string>& fileName) {
  if (slot < 0 || slot >= FigureSlotCount || !SlotHasPartList(slot)) return;
  switch (slot) {
    case SlotHatAccessory:
      if (fileName)
        figure_.PlaceHeadgearAccessory(*fileName, InstructionFor(slot, *fileName), 0,
                                       HeadgearString());
      else
        figure_.Slot(slot).SetSubPart("");
      break;
    case SlotHat:
      figure_.Slot(slot).SetSubPart(fileName.value_or(""));
      PartChanged(slot);
      if (fileName) {
        // The accessory belonged to the headgear before; the new one offers its own.
        figure_.Slot(SlotHatAccessory).SetSubPart("");
        PartChanged(SlotHatAccessory);
      }
      return;
    case SlotNeckwear:
      if (fileName)
        figure_.PlaceNeckwear(*fileName, InstructionFor(slot, *fileName));
      else
        figure_.Slot(slot).SetSubPart("");
      break;
    case SlotLeftTool:
    case SlotRightTool:
      if (fileName)
        figure_.PlaceTool(*fileName, slot == SlotLeftTool ? 'l' : 'r', 0,
                          InstructionFor(slot, *fileName));
      else
        figure_.Slot(slot).SetSubPart("");
      break;
    default:
      figure_.Slot(slot).SetSubPart(fileName.value_or(""));
      break;
  }
  PartChanged(slot);
}

void FigureEditor::SetInstruction(int slot, std::optional<std::string> text) {
  given_[SlotIndex(slot)] = std::move(text);
}

void FigureEditor::SetColor(int slot, std::int32_t color) { figure_.Slot(slot).Color = color; }

void FigureEditor::SetAngle(int slot, Extended degrees) { angles_[SlotIndex(slot)] = degrees; }

Extended FigureEditor::Angle(int slot) const { return angles_[SlotIndex(slot)]; }

PoseAngles FigureEditor::Pose() const {
  // The boxes' extended values are narrowed to the figure's floats, with the sign the figure
  // turns by.
  PoseAngles a;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const SlotFacts& facts = Facts(slot);
    if (!facts.PoseAngle) continue;
    const Extended box = angles_[static_cast<std::size_t>(slot)];
    a.*facts.PoseAngle = static_cast<float>(facts.PoseNegated ? -box : box);
  }
  return a;
}

std::string FigureEditor::FigureText() {
  if (placement_.IsIdentity()) return OriginText();
  figure_.PlaceFigure(Pose());
  return PlacedFigureText(figure_, placement_);
}

std::string FigureEditor::OriginText() {
  std::string text;
  figure_.GenerateFigure(text, Pose());
  return text;
}

void FigureEditor::Place() { figure_.PlaceFigure(Pose()); }

std::string FigureEditor::InstructionFor(int slot, std::string_view fileName) const {
  if (const auto& given = given_[SlotIndex(slot)]) return *given;
  if (!catalogue_) return "";
  const std::string_view key = PartKey(fileName);
  switch (slot) {
    case SlotLeftTool:
    case SlotRightTool: return ToolInstruction(*catalogue_, key);
    case SlotNeckwear: return NeckwearInstruction(*catalogue_, key);
    case SlotHatAccessory: return AccessoryInstruction(*catalogue_, key);
    default: return "";
  }
}

// The attachment string of the headgear the figure holds now. Empty (no headgear, or none the
// catalogue lists) lets the figure place the accessory by the string it remembers.
std::string FigureEditor::HeadgearString() const {
  if (const auto& given = given_[SlotHat]) return *given;
  if (!catalogue_) return "";
  return HeadgearAttachment(*catalogue_, figure_.Slot(SlotHat).SubPart());
}

void FigureEditor::PartChanged(int slot) {
  if (OnPartChange) OnPartChange(slot);
}

}  // namespace pawnsmith
