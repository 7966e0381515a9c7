// The keys of a template's section, read and written.
#include "compose/templates/TemplateSection.h"

#include <array>
#include <optional>

#include "base/Errors.h"
#include "base/DecimalInteger.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kOldPartsKey = "Old Parts";
constexpr std::string_view kColorSuffix = " Color";
constexpr std::string_view kAngleSuffix = " Angle";
constexpr std::string_view kInstructionSuffix = " Instruction";
constexpr std::string_view kYes = "Yes";
constexpr std::string_view kNo = "No";
constexpr unsigned char kFirstPrintableCode = 32;

std::string Key(int slot, std::string_view suffix) {
  return std::string(Facts(slot).TemplateKey) + std::string(suffix);
}

// Which choice a key names: the slot and the key's suffix; nullopt for no template key.
std::optional<std::pair<int, std::string_view>> KeyChoice(std::string_view key) {
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    for (const std::string_view suffix : {std::string_view(), kColorSuffix, kAngleSuffix,
                                          kInstructionSuffix}) {
      if (!EqualsNoCase(key, Key(slot, suffix))) continue;
      if ((suffix.empty() && !SlotHasPartList(slot)) || (suffix == kAngleSuffix && !SlotHasAngleBox(slot)) ||
          (suffix == kInstructionSuffix && !SlotTakesInstruction(slot)))
        return std::nullopt;
      return std::pair{slot, suffix};
    }
  }
  return std::nullopt;
}

}  // namespace

FigureChoices ReadTemplateSection(IniSectionRef section, std::string_view name,
                                  std::string_view where) {
  FigureChoices choices = DefaultChoices();
  const auto fail = [&](std::string_view key, std::string_view value, std::string_view why) {
    return Error(std::string(where) + ": template \"" + std::string(name) + "\": " +
                 std::string(key) + "=" + std::string(value) + ": " + std::string(why));
  };
  section.ForEachEntry([&](std::string_view key, std::string_view value) {
    if (EqualsNoCase(key, kOldPartsKey)) {
      if (!EqualsNoCase(value, kYes) && !EqualsNoCase(value, kNo))
        throw fail(key, value, "is \"Yes\" or \"No\"");
      choices.OldParts = EqualsNoCase(value, kYes);
      return;
    }
    const auto choice = KeyChoice(key);
    if (!choice) throw fail(key, value, "is not a key of a template");
    const auto [slot, suffix] = *choice;
    const auto index = static_cast<std::size_t>(slot);
    if (suffix.empty()) {
      choices.Parts[index] = std::string(value);
    } else if (suffix == kColorSuffix) {
      const std::optional<std::int32_t> color = TryParseDecimalInteger(value);
      if (!color || *color < 0) throw fail(key, value, "is not an LDraw colour number");
      choices.Colors[index] = *color;
    } else if (suffix == kAngleSuffix) {
      const std::optional<std::int64_t> units = ParseAngleUnits(value);
      if (!units) throw fail(key, value, "is not an angle of 0 to 360 with at most five decimals");
      choices.Angles[index] = *units;
    } else {
      choices.Instructions[index] = std::string(value);
    }
  });
  return choices;
}

void AppendTemplateSection(IniFile& file, std::string_view name, const FigureChoices& choices) {
  file.WriteString(name, kOldPartsKey, choices.OldParts ? kYes : kNo);
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (SlotHasPartList(slot)) file.WriteString(name, Key(slot, {}), choices.Parts[index]);
    file.WriteString(name, Key(slot, kColorSuffix), DecimalText(choices.Colors[index]));
    if (SlotHasAngleBox(slot))
      file.WriteString(name, Key(slot, kAngleSuffix), AngleText(choices.Angles[index]));
    if (SlotTakesInstruction(slot) && choices.Instructions[index])
      file.WriteString(name, Key(slot, kInstructionSuffix), *choices.Instructions[index]);
  }
}

std::string TemplateNameFault(std::string_view name) {
  if (name.empty()) return "a template needs a name";
  for (const char c : name)
    if (static_cast<unsigned char>(c) < kFirstPrintableCode)
      return "a template's name holds no control characters";
  if (name.front() == ' ' || name.back() == ' ')
    return "a template's name has no spaces at its start or end";
  if (name.find_first_of("[]") != std::string_view::npos)
    return "a template's name holds no \"[\" or \"]\"";
  if (name.front() == ';') return "a template's name does not start with \";\"";
  return "";
}

}  // namespace pawnsmith
