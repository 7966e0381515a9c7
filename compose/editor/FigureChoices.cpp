// Figure choices into the editor, and the exact decimal form of angle box values.
#include "compose/editor/FigureChoices.h"

#include <cmath>
#include <string_view>

namespace pawnsmith {

namespace {

// Must stay the number of zeros in kAngleUnitsPerDegree: AngleText pads to this width and
// ReadAngleText divides its scale once for each decimal.
constexpr int kAngleDecimals = 5;

}  // namespace

FigureChoices DefaultChoices() {
  // The same every time: made once.
  static const FigureChoices defaults = EditorChoices(FigureEditor());
  return defaults;
}

FigureChoices EditorChoices(const FigureEditor& editor) {
  FigureChoices choices;
  choices.OldParts = editor.OldParts();
  choices.Placement = editor.Placement();
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const TDATSubPart& element = editor.Figure().Slot(slot);
    const auto index = static_cast<std::size_t>(slot);
    if (SlotHoldsPart(element))
      choices.Parts[index] = element.FullFileName();
    choices.Colors[index] = element.Color;
    // Degrees times units can land a hair off a whole number, so it is rounded to the nearest unit
    // instead of cut off.
    choices.Angles[index] =
        std::llround(editor.Angle(slot) * static_cast<Extended>(kAngleUnitsPerDegree));
    choices.Instructions[index] = editor.Instruction(slot);
  }
  return choices;
}

int AngleDecimals(std::int64_t units) {
  int decimals = kAngleDecimals;
  // 1250000 loses four zeros and leaves one decimal, as in 12.5. The bound on decimals ends the
  // loop for 0, which would divide by ten for ever.
  for (; decimals > 0 && units % 10 == 0; --decimals) units /= 10;
  return decimals;
}

std::int64_t NormalisedAngleUnits(std::int64_t units) {
  // The remainder keeps the sign of units, so -1250000 stays negative here and a full turn is
  // added to give 34750000. Exactly 360 degrees becomes 0.
  units %= kFullTurnUnits;
  return units < 0 ? units + kFullTurnUnits : units;
}

Extended AngleDegrees(std::int64_t units) {
  // Both are exact in extended precision, so the quotient is the correctly rounded value.
  return static_cast<Extended>(units) / static_cast<Extended>(kAngleUnitsPerDegree);
}

// Needs units of 0 or more: a negative remainder would bring its own minus sign into the decimals
// and break the padding.
std::string AngleText(std::int64_t units) {
  std::string text = std::to_string(units / kAngleUnitsPerDegree);
  std::string decimals = std::to_string(units % kAngleUnitsPerDegree);
  // The remainder has lost its leading zeros: for 1205000 it is "5000", padded to "05000" and then
  // trimmed to give "12.05".
  decimals.insert(0, static_cast<std::size_t>(kAngleDecimals) - decimals.size(), '0');
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += "." + decimals;
  return text;
}

AngleReading ReadAngleText(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto allDigits = [](std::string_view digits) {
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // One side of the point may be empty, so ".5" and "5." are read, but "" and "." are not. A
  // second point ends up in decimals and fails as a non-digit, as does a sign.
  if (whole.size() + decimals.size() == 0 || !allDigits(whole) || !allDigits(decimals))
    return {0, AngleTextFault::NotDegrees};
  if (decimals.size() > static_cast<std::size_t>(kAngleDecimals)) return {0, AngleTextFault::TooManyDecimals};
  // Whole degrees beyond 360 are out of range anyway, so the sum never overflows.
  std::int64_t units = 0;
  for (char digit : whole) {
    units = units * 10 + (digit - '0');
    // Checked at each digit, so a long row of digits returns before units can overflow.
    if (units > 360) return {0, AngleTextFault::OutOfRange};
  }
  std::int64_t scale = kAngleUnitsPerDegree;
  for (char digit : decimals) {
    scale /= 10;
    units = units * 10 + (digit - '0');
  }
  // Scale now makes up for the decimals not written: "12.5" gives 125 with scale 10000, so
  // 1250000.
  units *= scale;
  // Catches what the check of whole degrees lets through, such as 360.00001. A plain 360 is kept
  // as a full turn, not folded to 0.
  if (units > kFullTurnUnits) return {0, AngleTextFault::OutOfRange};
  return {units, AngleTextFault::None};
}

std::optional<std::int64_t> ParseAngleUnits(std::string_view text) {
  const AngleReading reading = ReadAngleText(text);
  if (reading.Fault != AngleTextFault::None) return std::nullopt;
  return reading.Units;
}

void ApplyChoices(FigureEditor& editor, const FigureChoices& choices) {
  editor.SetOldParts(choices.OldParts);
  editor.SetPlacement(choices.Placement);
  // Instructions come before the parts, since ChoosePart reads them while it places a tool,
  // neckwear or accessory.
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    editor.SetInstruction(slot, choices.Instructions[static_cast<std::size_t>(slot)]);
  for (const int slot : kChoiceOrder) {
    if (!SlotHasPartList(slot)) continue;
    const std::string& part = choices.Parts[static_cast<std::size_t>(slot)];
    // An empty name must become nullopt: for a tool, neckwear or accessory the editor would
    // otherwise try to place a part with no name.
    if (part.empty())
      editor.ChoosePart(slot, std::nullopt);
    else
      editor.ChoosePart(slot, part);
  }
  // Angles can wait until after the parts, as the editor reads them only when it works out the
  // pose.
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    editor.SetColor(slot, choices.Colors[index]);
    editor.SetAngle(slot, AngleDegrees(choices.Angles[index]));
  }
}

std::string ChoicesText(const FigureChoices& choices, const IniFile* catalogue) {
  FigureEditor editor;
  if (catalogue) editor.UseCatalogue(*catalogue);
  ApplyChoices(editor, choices);
  return editor.FigureText();
}

}  // namespace pawnsmith
