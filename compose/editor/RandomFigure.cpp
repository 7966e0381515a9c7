// Drawing a random figure from the boxes' entries.
#include "compose/editor/RandomFigure.h"

#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "compose/editor/SplitMix.h"
#include "catalogue/read/PlacementInstructions.h"
#include "figure/SlotTable.h"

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

// The right-hand slot that wears the left-hand one's colour, as the catalogue's colour defaults
// pair them; -1 for a slot without a pair.
int RightSideOf(int slot) {
  for (const ColorDefault& d : kColorDefaults)
    if (d.Slot == slot) return d.SecondSlot;
  return -1;
}

// The left-hand slot of a right-hand one; -1 for any other.
int LeftSideOf(int slot) {
  for (const ColorDefault& d : kColorDefaults)
    if (d.SecondSlot == slot) return d.Slot;
  return -1;
}

// The names of the box a colour is drawn from: the solid ones, or all where none is solid.
std::vector<std::string> DrawableNames(const ColorLists& colors, int slot, const RandomColors& palette) {
  const std::vector<std::string>& names = colors.Boxes[static_cast<std::size_t>(slot)].Items;
  if (palette.Any || !palette.Solid) return names;
  std::vector<std::string> solid;
  for (const std::string& name : names) {
    try {
      if (palette.Solid(ColorNumberOf(colors, name))) solid.push_back(name);
    } catch (const EConvertError&) {
      // A name without a number is never drawn as a solid colour.
    }
  }
  return solid.empty() ? names : solid;
}

}  // namespace

FigureChoices RandomChoices(const FigureChoices& start, const PartCatalogue& parts,
                            const ColorLists& colors, const IniFile& miniPart, std::uint64_t seed,
                            const SlotLocks& locks, const RandomColors& palette) {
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
    const auto drawColor = [&] {
      // A pair's right-hand side took its colour with the left-hand one.
      const int left = palette.Any ? -1 : LeftSideOf(slot);
      if (left >= 0 && !locks[static_cast<std::size_t>(left)]) return;
      const std::vector<std::string> names = DrawableNames(colors, slot, palette);
      if (names.empty()) return;
      const std::int32_t color = ColorNumberOf(colors, names[random.Below(names.size())]);
      choices.Colors[index] = color;
      // The right-hand side of a pair wears the left-hand side's colour, where both are drawn.
      const int right = palette.Any ? -1 : RightSideOf(slot);
      if (right >= 0 && !locks[static_cast<std::size_t>(right)]) choices.Colors[static_cast<std::size_t>(right)] = color;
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
