// Drawing a random figure from the boxes' entries.
#include "compose/editor/RandomFigure.h"

#include <optional>
#include <string>
#include <vector>

#include "compose/editor/SplitMix.h"
#include "figure/SlotTable.h"
#include "catalogue/read/PlacementInstructions.h"

namespace pawnsmith {

namespace {

// The part of a drawn entry: "" for "None", otherwise the entry's file name.
std::string EntryPart(const std::string& entry) {
  const std::optional<std::string> file = PartEntryFileName(entry);
  return file ? *file : std::string();
}

// Each slot draws from a sequence of its own, so that locking one slot leaves what the others
// get as it was.
std::uint64_t SlotSeed(std::uint64_t seed, int slot) {
  constexpr std::uint64_t kSlotStride = 0xD1B54A32D192ED03ULL;
  return seed ^ (kSlotStride * static_cast<std::uint64_t>(slot + 1));
}

}  // namespace

FigureChoices RandomChoices(const FigureChoices& start, const PartCatalogue& parts,
                            const ColorLists& colors, const IniFile& miniPart, std::uint64_t seed,
                            const SlotLocks& locks) {
  FigureChoices choices = start;
  // The headgear first: its accessory is drawn from those it carries.
  for (const int slot : kChoiceOrder) {
    const auto index = static_cast<std::size_t>(slot);
    if (locks[index]) continue;
    SplitMix random(SlotSeed(seed, slot));
    std::vector<std::string> entries;
    if (slot == SlotHatAccessory) {
      const std::string& hat = choices.Parts[SlotHat];
      const std::string key = hat.substr(0, hat.rfind('.'));
      if (!hat.empty())
        entries = AccessoryBoxItems(parts, HeadgearEntry(miniPart, key)).value_or(entries);
      // A new headgear offers its own string again.
      if (!locks[SlotHat]) choices.Instructions[SlotHat] = std::nullopt;
      if (entries.empty()) choices.Parts[index].clear();
    } else if (const PartBox* box = parts.BoxForSlot(slot)) {
      entries = box->Items;
    }
    const std::vector<std::string>& names = colors.Boxes[index].Items;
    const auto drawColor = [&] {
      if (!names.empty()) choices.Colors[index] = ColorNumberOf(colors, names[random.Below(names.size())]);
    };
    // The arms and hands, which had only a colour before they had parts, draw it first: a seed
    // gives the colours it gave then, and a catalogue without their sections the same figure.
    const bool colorFirst = SlotHasStandardPart(slot);
    if (colorFirst) drawColor();
    if (!entries.empty()) {
      choices.Parts[index] = EntryPart(entries[random.Below(entries.size())]);
      choices.Instructions[index] = std::nullopt;
    }
    if (!colorFirst) drawColor();
  }
  return choices;
}

}  // namespace pawnsmith
