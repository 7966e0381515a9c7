// Setting a figure up for probing, and holding its slots against lines.
#include "compose/recognition/FigureProbe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "figure/FinitePlacement.h"
#include "figure/SlotTable.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

void FigureProbe::Change(const ProbeSetUp& setUp) {
  if (figure_ && setUp == setUp_) return;
  // The placement applies after each slot is placed, so a new one needs no new figure.
  if (figure_ && setUp.OldParts == setUp_.OldParts && setUp.Parts == setUp_.Parts &&
      setUp.Instructions == setUp_.Instructions) {
    setUp_.Placement = setUp.Placement;
    return;
  }
  // Only a tool's or the neckwear's instruction changed to another one: the placement
  // operation remembers the new one, without a new figure.
  if (figure_ && setUp.OldParts == setUp_.OldParts && setUp.Parts == setUp_.Parts && setUp.Placement == setUp_.Placement) {
    int changed = -1, count = 0;
    for (int slot = 0; slot < FigureSlotCount; ++slot)
      if (setUp.Instructions[static_cast<std::size_t>(slot)] != setUp_.Instructions[static_cast<std::size_t>(slot)]) {
        changed = slot;
        ++count;
      }
    const std::string& text = setUp.Instructions[static_cast<std::size_t>(std::max(changed, 0))];
    if (count == 1 && !text.empty() && (changed == SlotLeftTool || changed == SlotRightTool || changed == SlotNeckwear)) {
      setUp_ = setUp;
      const std::string& part = setUp.Parts[static_cast<std::size_t>(changed)];
      try {
        if (changed == SlotNeckwear)
          figure_->PlaceNeckwear(part, text);
        else
          figure_->PlaceTool(part, changed == SlotLeftTool ? 'l' : 'r', 0, text);
      } catch (const std::exception&) {
      }
      figure_->Slot(changed).SetSubPart(part);
      return;
    }
  }
  setUp_ = setUp;
  // A new figure, so that no instruction of the set-up before is remembered.
  figure_ = std::make_unique<TDATMinifig>();
  figure_->UseOldParts = setUp.OldParts;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (SlotHasPartList(slot)) figure_->Slot(slot).SetSubPart(setUp.Parts[static_cast<std::size_t>(slot)]);
  // The placement operations remember the instructions they are given; one that is faulty is
  // remembered too, and fails each time its slot is placed.
  const auto instruction = [&](int slot) -> const std::string& { return setUp.Instructions[static_cast<std::size_t>(slot)]; };
  const auto part = [&](int slot) -> const std::string& { return setUp.Parts[static_cast<std::size_t>(slot)]; };
  const auto remember = [](auto&& place) {
    try {
      place();
    } catch (const std::exception&) {
    }
  };
  remember([&] { figure_->PlaceTool(part(SlotLeftTool), 'l', 0, instruction(SlotLeftTool)); });
  remember([&] { figure_->PlaceTool(part(SlotRightTool), 'r', 0, instruction(SlotRightTool)); });
  remember([&] { figure_->PlaceNeckwear(part(SlotNeckwear), instruction(SlotNeckwear)); });
  remember([&] {
    figure_->PlaceHeadgearAccessory(part(SlotHatAccessory), instruction(SlotHatAccessory), 0, instruction(SlotHat));
  });
  // The operations put the parts back as the set-up names them, or none.
  for (const int slot : {SlotLeftTool, SlotRightTool, SlotNeckwear, SlotHatAccessory})
    figure_->Slot(slot).SetSubPart(part(slot));
}

const TDATMatrix* FigureProbe::Place(int slot, const PoseAngles& pose) {
  ++placements_;
  TDATSubPart& element = figure_->Slot(slot);
  try {
    figure_->PlaceSlot(slot, pose);
    ApplyFigurePlacement(element, setUp_.Placement);
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!PlacementIsWritable(element)) return nullptr;
  return &element.Matrix;
}

bool WritesAsRead(const TDATMatrix& placement, const ReadLine& line, LineNumbers numbers) {
  const int count = numbers == LineNumbers::All ? kLineNumbers : kPositionNumbers;
  const auto values = PlacementNumbers(placement);
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (WrittenQuotient(values[i], DecimalsOfNumber(k)) != line.Written[i]) return false;
  }
  return true;
}

bool WritesNear(const TDATMatrix& placement, const ReadLine& line, LineNumbers numbers, Extended slack) {
  const int count = numbers == LineNumbers::All ? kLineNumbers : kPositionNumbers;
  const auto values = PlacementNumbers(placement);
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const Extended unit = std::pow(10.0L, -DecimalsOfNumber(k));
    if (std::fabs(values[i] - line.Written[i] * unit) > (1 + slack) * unit / 2) return false;
  }
  return true;
}

int FirstDifferingNumber(const TDATMatrix& placement, const ReadLine& line) {
  const auto values = PlacementNumbers(placement);
  for (int k = 0; k < kLineNumbers; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (WrittenQuotient(values[i], DecimalsOfNumber(k)) != line.Written[i]) return k;
  }
  return -1;
}

}  // namespace pawnsmith
