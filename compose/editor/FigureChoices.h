#pragma once
// A figure as the choices that make it: what a template keeps, what recognising a figure's
// lines finds, and what the editor is given to compose it again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "compose/editor/FigureEditor.h"
#include "figure/SlotTable.h"

namespace pawnsmith {

// An angle has three forms, each where it must be exact:
// - units (std::int64_t, here): a whole number of hundred-thousandths of a degree. Angle boxes
//   hold at most five decimals, so the choices of a figure (templates, random figures, figures
//   read from a document, the command line) keep every angle exactly and compare it exactly.
// - degrees (Extended): the value the angle box holds, as reading its text gives it; the
//   editor keeps these (FigureEditor::SetAngle) and AngleDegrees turns units into them.
// - the pose angle (float, figure/PoseAngles.h): what the figure turns by, the editor's
//   degrees narrowed to 32 bits (with the box's sign) at each computation, as the figure's
//   fixed arithmetic takes them.
inline constexpr std::int64_t kAngleUnitsPerDegree = 100000;
inline constexpr std::int64_t kFullTurnUnits = 360 * kAngleUnitsPerDegree;

// The slots in the order their parts are chosen: the headgear first, since the accessory is
// placed by the headgear's string and choosing a headgear takes the accessory off.
inline constexpr std::array<int, FigureSlotCount> kChoiceOrder{
    SlotHat,     SlotHatAccessory, SlotHead,     SlotNeckwear,  SlotTorso,  SlotLeftArm,
    SlotLeftHand, SlotLeftTool,   SlotRightArm, SlotRightHand, SlotRightTool, SlotHips,
    SlotLeftLeg, SlotLeftFootwear, SlotRightLeg, SlotRightFootwear, SlotHipAccessory};
static_assert(NamesEverySlotOnce(kChoiceOrder));


struct FigureChoices {
  bool OldParts = false;
  // The part file of each slot ("3626BP01.DAT"); empty for none. An arm's or hand's standard
  // part, under any of its names, is worn as the arm set OldParts chooses.
  std::array<std::string, FigureSlotCount> Parts;
  std::array<std::int32_t, FigureSlotCount> Colors{};
  std::array<std::int64_t, FigureSlotCount> Angles{};  // angle box values, see above
  // The placement instruction of a tool, neckwear or accessory, and the hat's attachment
  // string; nullopt takes the catalogue's entry (or none without a catalogue).
  std::array<std::optional<std::string>, FigureSlotCount> Instructions;
  // Where the figure stands in its document; the identity for one composed at the origin.
  FigurePlacement Placement;

  bool operator==(const FigureChoices&) const = default;
};

// The choices of a new figure: the editor's defaults with the given slot colours.
FigureChoices DefaultChoices();

// The decimals a value of units has when written (0 to 5).
int AngleDecimals(std::int64_t units);
// Units into 0 to a full turn.
std::int64_t NormalisedAngleUnits(std::int64_t units);

// The value an angle box holds for a number of units: the nearest extended float to the
// decimal, as reading the typed text gives it.
Extended AngleDegrees(std::int64_t units);
// "12.5" for 1250000 units: no trailing zeros, no point for whole degrees.
std::string AngleText(std::int64_t units);
// Why a text is not the value of an angle box.
enum class AngleTextFault { None, NotDegrees, TooManyDecimals, OutOfRange };
struct AngleReading {
  std::int64_t Units = 0;
  AngleTextFault Fault = AngleTextFault::None;
};
// The reverse of AngleText: digits with "." for decimals, at most five of them, 0 to 360.
AngleReading ReadAngleText(std::string_view text);
// The same, with nullopt for text that is not an angle.
std::optional<std::int64_t> ParseAngleUnits(std::string_view text);

// Puts every choice into the editor, in the order the dialog makes them (the headgear before
// its accessory), so that its FigureText composes the figure.
void ApplyChoices(FigureEditor& editor, const FigureChoices& choices);

// The choices that compose the editor's figure again: its parts, colours, angle boxes (to the
// nearest hundred-thousandth), instructions and arms.
FigureChoices EditorChoices(const FigureEditor& editor);

// The figure's lines from its choices alone, with the catalogue filling the instructions the
// choices leave to it. A faulty instruction throws.
std::string ChoicesText(const FigureChoices& choices, const IniFile* catalogue);

}  // namespace pawnsmith
