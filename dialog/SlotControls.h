#pragma once
// The dialog's row of controls for each body slot: names, captions and places on the form, and
// the slot's preview object. One table in slot order, so that every shared handler finds its
// controls by the slot a control's tag names.
#include <array>

#include "figure/FigureSlots.h"
#include "toolkit/ui/UpDown.h"

namespace pawnsmith {

struct ControlPlace {
  int Left = 0;
  int Top = 0;
};

struct SlotRowLayout {
  int Slot;
  const char* LabelName;
  const char* LabelCaption;
  ControlPlace LabelAt;
  const char* PartList;  // nullptr: the slot's part cannot be chosen (arms, hands)
  ControlPlace PartListAt;
  int PartListWidth;
  const char* ColorBox;
  ControlPlace ColorBoxAt;
  const char* ColorBoxText;  // shown until the colour defaults are applied
  const char* AngleBox;      // nullptr: the slot has no angle (neckwear, torso)
  ControlPlace AngleBoxAt;
  const char* Arrows;
  ui::Orientation ArrowsOrientation;
  ControlPlace ArrowsAt;
  const char* Preview;  // the slot's object in the preview scene
};

extern const std::array<SlotRowLayout, FigureSlotCount> kSlotControls;

// Sizes shared by the rows.
inline constexpr int kControlHeight = 21;
inline constexpr int kLabelHeight = 13;
inline constexpr int kColorBoxWidth = 129;
inline constexpr int kAngleBoxWidth = 49;
inline constexpr int kHorizontalArrowsWidth = 32;
inline constexpr int kVerticalArrowsWidth = 24;

}  // namespace pawnsmith
