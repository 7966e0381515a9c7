// Documents made of this program's own figure lines: figures of parts the shipped catalogue lists,
// composed from drawn choices, some next to each other, among other lines; then numbers nudged,
// blanks added, names lower-cased, line ends changed and lines swapped. See RecognitionChecks.h
// for what the answer must be: a figure left as composed is in our own form, so whatever is found
// over its lines must compose to exactly them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/read/PartCatalogue.h"
#include "tests/fuzz/RecognitionChecks.h"

namespace pawnsmith {
namespace {

constexpr int kMostFigures = 3;
constexpr int kMostChanges = 6;
constexpr std::int64_t kUnitsPerTypedStep = kAngleUnitsPerDegree / 1000;  // three decimals

// The catalogue's parts of a slot's section, in a fixed order; a family letter first for the
// headgear and its accessories ("f" or "v"; "Y" for a headgear without).
struct Listed {
  std::string Part;
  char Family;
};
const std::vector<Listed>& PartsOf(int slot) {
  static const auto lists = [] {
    std::array<std::vector<Listed>, FigureSlotCount> made;
    for (int s = 0; s < FigureSlotCount; ++s) {
      const std::string_view section = PartSectionOfSlot(s);
      if (section.empty()) continue;
      fuzz::ShippedCatalogue().Section(section).ForEachEntry([&](std::string_view key, std::string_view value) {
        if (!value.empty()) made[static_cast<std::size_t>(s)].push_back({std::string(key) + ".DAT", value.front()});
      });
      auto& list = made[static_cast<std::size_t>(s)];
      std::sort(list.begin(), list.end(), [](const Listed& a, const Listed& b) { return a.Part < b.Part; });
    }
    return made;
  }();
  return lists[static_cast<std::size_t>(slot)];
}

const Listed* Pick(FuzzedDataProvider& input, const std::vector<Listed>& list, char family = 0) {
  std::vector<const Listed*> offered;
  for (const Listed& listed : list)
    if (!family || listed.Family == family) offered.push_back(&listed);
  if (offered.empty()) return nullptr;
  return offered[input.ConsumeIntegralInRange<std::size_t>(0, offered.size() - 1)];
}

FigureChoices DrawnChoices(FuzzedDataProvider& input) {
  FigureChoices choices = DefaultChoices();
  choices.OldParts = input.ConsumeBool();
  for (const int slot : kChoiceOrder) {
    const auto i = static_cast<std::size_t>(slot);
    if (SlotHasPartList(slot) && slot != SlotHatAccessory && input.ConsumeBool()) {
      const Listed* part = input.ConsumeIntegralInRange(0, 4) == 0 ? nullptr : Pick(input, PartsOf(slot));
      choices.Parts[i] = part ? part->Part : "";
      if (slot == SlotHat && part && (part->Family == 'f' || part->Family == 'v') && input.ConsumeBool())
        if (const Listed* accessory = Pick(input, PartsOf(SlotHatAccessory), part->Family))
          choices.Parts[SlotHatAccessory] = accessory->Part;
    }
    if (input.ConsumeBool()) choices.Colors[i] = input.ConsumeIntegralInRange(0, 511);
    if (SlotHasAngleBox(slot) && input.ConsumeBool())
      choices.Angles[i] = input.ConsumeIntegralInRange<std::int64_t>(0, kFullTurnUnits / kUnitsPerTypedStep) * kUnitsPerTypedStep;
  }
  return choices;
}

struct Line {
  std::string Content;
  std::string End;
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// One change to one of a type 1 line's numbers or to its form.
void Change(FuzzedDataProvider& input, std::vector<Line>& lines) {
  if (lines.empty()) return;
  Line& line = lines[input.ConsumeIntegralInRange<std::size_t>(0, lines.size() - 1)];
  std::vector<std::string> words = Words(line.Content);
  if (words.size() < 15 || words[0] != "1") return;
  std::string& number = words[input.ConsumeIntegralInRange<std::size_t>(2, 13)];
  switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:  // the last digit one up or down: another value in the same form
      if (char& digit = number.back(); digit >= '0' && digit <= '9') digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
      break;
    case 1: number += number.find('.') == std::string::npos ? ".0" : "0"; break;
    case 2: number = number.front() == '-' ? number.substr(1) : "-" + number; break;
    case 3: number = " " + number; break;
    case 4: std::transform(words.back().begin(), words.back().end(), words.back().begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
      break;
    case 5: line.End = input.ConsumeBool() ? "\n" : "\r"; return;
    case 6: number = "1e3"; break;
    default: {
      const std::size_t other = input.ConsumeIntegralInRange<std::size_t>(0, lines.size() - 1);
      std::swap(line, lines[other]);
      return;
    }
  }
  std::string joined;
  for (std::size_t i = 0; i < words.size(); ++i) joined += (i == 0 ? "" : i + 1 == words.size() ? "  " : " ") + words[i];
  line.Content = joined;
}

}  // namespace
}  // namespace pawnsmith

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnsmith;
  FuzzedDataProvider input(data, size);
  const IniFile* catalogue = input.ConsumeBool() ? &fuzz::ShippedCatalogue() : nullptr;
  std::string document = input.ConsumeBool() ? "0 Untitled\r\n" : "";
  const int figures = input.ConsumeIntegralInRange(1, kMostFigures);
  for (int f = 0; f < figures; ++f) {
    try {
      document += ChoicesText(DrawnChoices(input), catalogue);
    } catch (const Error&) {
      continue;  // choices that do not compose make no figure
    }
    if (input.ConsumeBool()) document += "0 between\r\n";
  }
  std::vector<Line> lines;
  for (std::size_t at = 0; at < document.size();) {
    const std::size_t end = document.find("\r\n", at);
    lines.push_back({document.substr(at, end - at), "\r\n"});
    at = end + 2;
  }
  const int changes = input.ConsumeIntegralInRange(0, kMostChanges);
  for (int c = 0; c < changes && input.remaining_bytes() > 0; ++c) Change(input, lines);
  std::string changed;
  for (const Line& line : lines) changed += line.Content + line.End;
  if (!changed.empty() && input.ConsumeBool()) changed.erase(changed.find_last_not_of("\r\n") + 1);
  fuzz::CheckSearch(changed, catalogue);
  return 0;
}
