#include "figure/DATMinifig.h"

#include <memory>
#include <typeinfo>

#include "figure/SlotTable.h"

namespace pawnsmith {

namespace {
constexpr std::string_view SlotTemplateLine = "1 16 0 0 0 1 0 0 0 1 0 0 0 1 dummy.dat";

// An element as the template line reads: the line is read once, since a figure is made often
// (every composition of the editor, every template read, every figure recognised) and reading
// a line per slot was most of what making one cost.
std::unique_ptr<TDATSubPart> TemplateSlot() {
  static const std::unique_ptr<const TDATSubPart> read = [] {
    auto element = std::make_unique<TDATSubPart>();
    element->SetLineText(SlotTemplateLine);
    return element;
  }();
  auto slot = std::make_unique<TDATSubPart>();
  slot->SetSubPart(read->FullFileName());
  slot->Color = read->Color;
  slot->Matrix = read->Matrix;
  slot->PositionDecimalPlaces = read->PositionDecimalPlaces;
  slot->RotationDecimalPlaces = read->RotationDecimalPlaces;
  return slot;
}

}  // namespace

TDATMinifig::TDATMinifig() {
  for (int i = 0; i < FigureSlotCount; ++i) AddElement(TemplateSlot());
  UseOldParts = false;

  Slot(SlotHead).SetSubPart("3626bp01.dat");
  Slot(SlotHead).Color = 14;
  Slot(SlotTorso).SetSubPart("973.dat");
  Slot(SlotHips).SetSubPart("970.dat");
  Slot(SlotLeftLeg).SetSubPart("972.dat");
  Slot(SlotRightLeg).SetSubPart("971.dat");
  // The old arm and hand parts; the first pose computation sets the ones UseOldParts selects.
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (SlotHasStandardPart(slot)) Slot(slot).SetSubPart(FixedPart(slot, true));
  Slot(SlotLeftHand).Color = 14;
  Slot(SlotRightHand).Color = 14;
}

TDATSubPart& TDATMinifig::Slot(int Index) {
  // Every element of a figure is a reference; the typed conversion fails as a cast would.
  if (TDATSubPart* slot = AsSubPart(Elements(Index))) return *slot;
  throw std::bad_cast();
}

const TDATSubPart& TDATMinifig::Slot(int Index) const { return const_cast<TDATMinifig&>(*this).Slot(Index); }

}  // namespace pawnsmith
