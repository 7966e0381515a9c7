#pragma once
// The dialog's row of controls for each body slot: names and places on the form, and the slot's
// preview object (the captions come from the slot table). One table in slot order, so that every shared handler finds its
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
  ControlPlace LabelAt;
  // The controls the slot has (the slot table says which, and their names): their places.
  ControlPlace PartListAt;
  int PartListWidth;
  ControlPlace ColorBoxAt;
  const char* ColorBoxText;  // shown until the colour defaults are applied
  ControlPlace AngleBoxAt;
  const char* Arrows;  // the angle box's arrows
  ui::Orientation ArrowsOrientation;
  ControlPlace ArrowsAt;
  // The label of a part list that sits in the band below the legs, away from the row's other
  // controls (the arms and hands); nullptr for a part list beside them.
  const char* BandLabelName;
};

extern const std::array<SlotRowLayout, FigureSlotCount> kSlotControls;

// The band below the legs' rows that holds the part lists of the arms, the hands and the hip
// accessory; the buttons and the figure strip sit this much lower than before it came.
inline constexpr int kBodyBandTop = 528;
inline constexpr int kBodyBandHeight = 120;

// Sizes shared by the rows.
inline constexpr int kControlHeight = 21;
inline constexpr int kLabelHeight = 13;
inline constexpr int kLabelRise = 16;  // a label's top above the control it names
inline constexpr int kColorBoxWidth = 208;
inline constexpr int kAngleBoxWidth = 49;
inline constexpr int kHorizontalArrowsWidth = 32;
inline constexpr int kVerticalArrowsWidth = 24;

}  // namespace pawnsmith
