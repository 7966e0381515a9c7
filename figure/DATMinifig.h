#pragma once
// The model of one minifigure: sixteen subfile references, one per body slot.
#include <initializer_list>
#include <string>
#include <string_view>

#include "figure/FigureSlots.h"
#include "figure/PoseAngles.h"
#include "ldraw/DATModel.h"
#include "ldraw/DATSubPart.h"

namespace pawnsmith {

class TDATMinifig : public TDATCustomModel {
public:
  // Sixteen slots with the default head, torso, hips, legs, arms and hands; the other slots
  // hold the placeholder DUMMY, which the figure text leaves out.
  TDATMinifig();

  // The figure's own element of a slot; throws EListError outside the slots.
  TDATSubPart& Slot(int Index);
  const TDATSubPart& Slot(int Index) const;

  // Old arm and hand parts (976/975/977) with their placement constants instead of the new
  // ones (981/982/983).
  bool UseOldParts = false;
  // Whether one side wears the old arm set: UseOldParts, unless that side's arm or hand is a
  // chosen part (made for the new arm), which puts the side on the new set.
  bool SideWearsOldParts(bool left) const;

  // The last non-empty instruction given to each placement operation; the pose computation,
  // which passes empty instructions, reuses them.
  const std::string& AccessoryInstruction() const { return accessoryInstruction_; }
  const std::string& HeadgearInstruction() const { return headgearInstruction_; }
  const std::string& NeckwearInstruction() const { return neckwearInstruction_; }
  const std::string& RightToolInstruction() const { return rightToolInstruction_; }
  const std::string& LeftToolInstruction() const { return leftToolInstruction_; }

  // Places every slot anew from the identity and the fourteen angles (degrees) and sets
  // FigureText to one LDraw type 1 line per used slot, each ending in CR LF. On an error from
  // a remembered instruction, also one that places a slot beyond the numbers a line can hold,
  // FigureText is left as it was.
  void GenerateFigure(std::string& FigureText, float HatAccAngle, float HatAngle, float HeadAngle,
                      float LArmAngle, float LHandAngle, float LToolAngle, float RArmAngle,
                      float RHandAngle, float RToolAngle, float HipsAngle, float LLegAngle,
                      float RLegAngle, float LFootAngle, float RFootAngle);
  void GenerateFigure(std::string& FigureText, const PoseAngles& angles);
  // The placements of GenerateFigure alone, without the text: recognising a figure composes
  // it many times and reads only a few of its lines. Throws where GenerateFigure would.
  void PlaceFigure(const PoseAngles& angles);
  // One slot placed anew from the identity, exactly as PlaceFigure places it, the others left
  // as they are: what recognising a figure tries, slot by slot. Throws where the slot's
  // instructions would.
  void PlaceSlot(int slot, const PoseAngles& angles);

  // A tool into the left (Side 'l', slot 7) or right (Side 'r', slot 10) hand, turned by Angle
  // degrees in the hand. An empty Instruction means the one given last for that side.
  void PlaceTool(std::string_view Part, char Side, float Angle, std::string_view Instruction);
  // A neckwear into slot 3; its instruction may also offset the head, headgear and accessory.
  void PlaceNeckwear(std::string_view Part, std::string_view Instruction);
  // A headgear accessory into slot 0, from its own instruction ("f,x,y,z" or "v,y,z") and the
  // attachment string of the headgear that carries it.
  void PlaceHeadgearAccessory(std::string_view Part, std::string_view AccessoryInstruction,
                              float Angle, std::string_view HeadgearInstruction);

private:
  // The instructions that placed the slot, as messages quote them.
  std::string PlacementSource(int slot) const;
  // The neckwear's remembered instruction: its own turns and moves on the neckwear (when given)
  // and its head offsets on each slot of the head group given.
  void WalkNeckwearInstruction(TDATSubPart* neckwear, std::initializer_list<TDATSubPart*> headGroup);
  // The neckwear's head offsets on one slot of the head group, where the neckwear slot is set.
  void ApplyHeadOffsets(TDATSubPart& headSlot);

  std::string accessoryInstruction_;
  std::string headgearInstruction_;
  std::string neckwearInstruction_;
  std::string rightToolInstruction_;
  std::string leftToolInstruction_;
};

}  // namespace pawnsmith
