#include "figure/DATMinifig.h"

#include <typeinfo>

namespace pawnsmith {

namespace {
constexpr std::string_view SlotTemplateLine = "1 16 0 0 0 1 0 0 0 1 0 0 0 1 dummy.dat";
}

TDATMinifig::TDATMinifig() {
  for (int i = 0; i < FigureSlotCount; ++i) AddLine(SlotTemplateLine);
  UseOldParts = false;

  Slot(SlotHead).SetSubPart("3626bp01.dat");
  Slot(SlotHead).Color = 14;
  Slot(SlotTorso).SetSubPart("973.dat");
  Slot(SlotHips).SetSubPart("970.dat");
  Slot(SlotLeftLeg).SetSubPart("972.dat");
  Slot(SlotRightLeg).SetSubPart("971.dat");
  // The old arm and hand parts; the first pose computation sets the ones UseOldParts selects.
  Slot(SlotLeftArm).SetSubPart("976.dat");
  Slot(SlotLeftHand).SetSubPart("977.dat");
  Slot(SlotLeftHand).Color = 14;
  Slot(SlotRightArm).SetSubPart("975.dat");
  Slot(SlotRightHand).SetSubPart("977.dat");
  Slot(SlotRightHand).Color = 14;
}

TDATSubPart& TDATMinifig::Slot(int Index) const {
  // Every element of a figure is a reference; the typed conversion fails as a cast would.
  if (TDATSubPart* slot = AsSubPart(Elements(Index))) return *slot;
  throw std::bad_cast();
}

}  // namespace pawnsmith
