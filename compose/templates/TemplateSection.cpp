// The keys of a template's section, read and written.
#include "compose/templates/TemplateSection.h"

#include <array>
#include <bitset>
#include <optional>
#include <unordered_map>

#include "base/DecimalInteger.h"
#include "base/Errors.h"
#include "base/Text1252.h"
#include "figure/InstructionCheck.h"

namespace pawnsmith {

namespace {

// Turns the lines of one template into a figure's choices and back. Reading starts from the
// default figure, looks each key up in a table built once from the slots, checks the value by the
// kind of key and overwrites one choice; the first line that does not fit throws. Writing walks
// the slots in order, with the same slot predicates and suffixes the table is built from, so the
// keys it writes are known on reading. The writer does not check the template's name; its caller
// must have done so.
constexpr std::string_view kOldPartsKey = "Old Parts";
constexpr std::string_view kColorSuffix = " Color";
constexpr std::string_view kAngleSuffix = " Angle";
constexpr std::string_view kInstructionSuffix = " Instruction";
constexpr std::string_view kYes = "Yes";
constexpr std::string_view kNo = "No";

// What a key of a template sets.
enum class Choice { OldParts, Part, Color, Angle, Instruction };
// The bare slot key names the part, so its suffix is empty; the others are added to the same key,
// as in "Torso" and "Torso Color".
constexpr std::array<std::pair<Choice, std::string_view>, 4> kSlotKeys{
    {{Choice::Part, ""}, {Choice::Color, kColorSuffix}, {Choice::Angle, kAngleSuffix},
     {Choice::Instruction, kInstructionSuffix}}};

// Room for every key a template may hold: Old Parts and four per slot.
constexpr std::size_t kMostTemplateKeys = 1 + 4 * FigureSlotCount;

// Slot is -1 for Old Parts, which belongs to no slot.
struct KeyMeaning {
  Choice What;
  int Slot;
  std::size_t Index;  // of the key among all keys, to tell one given twice
};

std::string Key(int slot, std::string_view suffix) {
  return std::string(Facts(slot).TemplateKey) + std::string(suffix);
}

// The default branch serves Color, which every slot offers; Old Parts is not asked for by slot.
bool SlotOffers(int slot, Choice what) {
  switch (what) {
    case Choice::Part: return SlotHasPartList(slot);
    case Choice::Angle: return SlotHasAngleBox(slot);
    case Choice::Instruction: return SlotTakesInstruction(slot);
    default: return true;
  }
}

// Every key a template may hold, looked up without regard to case; made once.
const std::unordered_map<std::string, KeyMeaning, NoCaseHash, NoCaseEqual>& TemplateKeys() {
  static const auto keys = [] {
    std::unordered_map<std::string, KeyMeaning, NoCaseHash, NoCaseEqual> made;
    made.emplace(std::string(kOldPartsKey), KeyMeaning{Choice::OldParts, -1, 0});
    // Index is the table's size before the insertion, as arguments are evaluated before the call:
    // Old Parts has 0, the first slot key 1, the next 2. A key its slot does not offer leaves no
    // gap, so every index stays below kMostTemplateKeys.
    for (int slot = 0; slot < FigureSlotCount; ++slot)
      for (const auto& [what, suffix] : kSlotKeys)
        if (SlotOffers(slot, what)) made.emplace(Key(slot, suffix), KeyMeaning{what, slot, made.size()});
    return made;
  }();
  return keys;
}

// A text as a message shows it: no control character reaches a terminal.
std::string Shown(std::string_view text) { return ShowControlCharacters(text); }

std::string Quoted(std::string_view text) { return "\"" + Shown(text) + "\""; }

const FigureChoices& Defaults() {
  static const FigureChoices defaults = DefaultChoices();
  return defaults;
}

}  // namespace

FigureChoices ReadTemplateSection(std::span<const IniLine> lines, std::string_view name,
                                  std::string_view where) {
  FigureChoices choices = Defaults();
  // Made only for a message: a file of many templates is read without one.
  const auto place = [&] { return std::string(where) + ": in the template " + Quoted(name) + ", "; };
  // Builds the Error without throwing it; the callers write the throw themselves.
  const auto fail = [&](const IniLine& line, std::string_view why) {
    return Error(place() + "the line " + Quoted(std::string(line.Key) + "=" + std::string(line.Value)) + ": " +
                 std::string(why));
  };
  const auto& keys = TemplateKeys();
  std::bitset<kMostTemplateKeys> given;
  for (const IniLine& line : lines) {
    if (!line.IsEntry)
      throw Error(place() + "the line " + Quoted(line.Text) + " is no entry; a template's lines are KEY=VALUE");
    const auto found = keys.find(line.Key);
    if (found == keys.end()) throw fail(line, Quoted(line.Key) + " is not a key of a template");
    const KeyMeaning& meaning = found->second;
    // The table ignores case, so "Torso" and "torso" share an Index and the second is refused
    // instead of overwriting the first.
    if (given[meaning.Index]) throw fail(line, "the key is given twice in the template");
    given[meaning.Index] = true;
    const std::string_view value = line.Value;
    // Done before the switch so that it holds for every kind of key. The position counts from 1,
    // and the cast keeps a byte of 128 or more from showing as a negative code.
    if (const std::size_t at = FindControlCharacter(value); at != std::string_view::npos)
      throw fail(line, "the value holds a control character (code " +
                           std::to_string(static_cast<unsigned char>(value[at])) + " at character " +
                           std::to_string(at + 1) + "); it must be one line of printable text");
    // For Old Parts the slot of -1 wraps to a huge index, which that case must not use.
    const auto index = static_cast<std::size_t>(meaning.Slot);
    switch (meaning.What) {
      case Choice::OldParts:
        if (!EqualsNoCase(value, kYes) && !EqualsNoCase(value, kNo)) throw fail(line, "the value is neither \"Yes\" nor \"No\"");
        choices.OldParts = EqualsNoCase(value, kYes);
        break;
      case Choice::Part: choices.Parts[index] = std::string(value); break;
      case Choice::Color: {
        const std::optional<std::int32_t> color = TryParseDecimalInteger(value);
        if (!color || *color < 0) throw fail(line, "the value is not an LDraw colour number");
        choices.Colors[index] = *color;
        break;
      }
      case Choice::Angle: {
        const std::optional<std::int64_t> units = ParseAngleUnits(value);
        if (!units) throw fail(line, "the value is not an angle of 0 to 360 with at most five decimals");
        choices.Angles[index] = *units;
        break;
      }
      case Choice::Instruction:
        // An accepted value is stored even when empty; a key left out keeps the default figure's
        // instruction instead.
        if (const std::string fault = InstructionFault(meaning.Slot, value); !fault.empty())
          throw fail(line, Shown(fault));
        choices.Instructions[index] = std::string(value);
        break;
    }
  }
  return choices;
}

void AppendTemplateSection(IniFile& file, std::string_view name, const FigureChoices& choices) {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.emplace_back(std::string(kOldPartsKey), std::string(choices.OldParts ? kYes : kNo));
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    // A figure that wears the standard arms and hands and no hip accessory is written with the
    // keys it had before those slots had parts, so that older versions read it too.
    if (slot == SlotHipAccessory && choices.Parts[index].empty()) continue;
    // A standard part drops only the part key; the colour, and the angle and instruction where the
    // slot has them, are still written.
    const bool standard = HoldsStandardPart(slot, choices.Parts[index]);
    if (SlotHasPartList(slot) && !standard) entries.emplace_back(Key(slot, {}), choices.Parts[index]);
    entries.emplace_back(Key(slot, kColorSuffix), DecimalText(choices.Colors[index]));
    if (SlotHasAngleBox(slot)) entries.emplace_back(Key(slot, kAngleSuffix), AngleText(choices.Angles[index]));
    // No instruction chosen means no key at all, while an empty one is written as a key with an
    // empty value, so the file keeps the two apart.
    if (SlotTakesInstruction(slot) && choices.Instructions[index])
      entries.emplace_back(Key(slot, kInstructionSuffix), *choices.Instructions[index]);
  }
  file.AppendSection(name, entries);
}

// Gives the first reason that applies. The empty name must be ruled out first, since front() and
// back() are undefined on an empty string.
std::string TemplateNameFault(std::string_view name) {
  if (name.empty()) return "a template needs a name";
  if (FindControlCharacter(name) != std::string_view::npos)
    return "a template's name cannot hold control characters";
  if (name.front() == ' ' || name.back() == ' ')
    return "a template's name cannot start or end with a space";
  if (name.find_first_of("[]") != std::string_view::npos)
    return "a template's name cannot hold \"[\" or \"]\"";
  // Only the first character counts: "a;b" passes here, ";ab" does not.
  if (name.front() == ';') return "a template's name cannot start with \";\"";
  return "";
}

}  // namespace pawnsmith
