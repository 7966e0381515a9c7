#include "catalogue/read/PartCatalogue.h"

#include <algorithm>
#include <unordered_map>

#include "base/Text1252.h"
#include "figure/SlotTable.h"
#include "ldraw/FileLines.h"
#include "ldraw/LDrawText.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

// Stands for the entry separator in a sort key.
constexpr char kSortKeySeparator = '\0';

enum BoxIndex { HatAcc, Hat, Head, Neck, Torso, LTool, RTool, Hips, LLeg, LFoot, RLeg, RFoot };

// The part sections in the order they are tried; the first that lists a part decides.
struct SectionTarget {
  const char* Section;
  int First;   // box index, or -1 for the accessory families
  int Second;  // a second box that gets the same entry, or -1
};
constexpr std::array<SectionTarget, 10> kSections = {{
    {"Hat Accessories", -1, -1},
    {"Hats", Hat, -1},
    {"Heads", Head, -1},
    {"Necks", Neck, -1},
    {"Torsos", Torso, -1},
    {"Hips", Hips, -1},
    {"Left Legs", LLeg, -1},
    {"Right Legs", RLeg, -1},
    {"Shoes", LFoot, RFoot},
    {"Tools", LTool, RTool},
}};

// Where a file name is listed: the first of kSections whose entry for it has a value.
struct Listing {
  std::size_t Section;
  std::string_view Value;
};
using ListingsByName = std::unordered_map<std::string_view, Listing, NoCaseHash, NoCaseEqual>;

// Built once from the sections, so that each line of parts.lst costs one lookup, not one per
// section. The keys and values point into miniPart.
ListingsByName ListingsOf(const IniFile& miniPart) {
  ListingsByName listings;
  for (std::size_t i = 0; i < kSections.size(); ++i) {
    miniPart.Section(kSections[i].Section).ForEachEntry([&](std::string_view key, std::string_view value) {
      // An empty value leaves the name to the sections after this one.
      if (!value.empty()) listings.try_emplace(key, Listing{i, value});
    });
  }
  return listings;
}

PartBox Box(int slot, bool hasNone, const char* defaultDescription) {
  return {Facts(slot).PartList.data(), slot, hasNone, defaultDescription, {}, -1};
}

}  // namespace

PartCatalogue::PartCatalogue()
    : Boxes{{
          Box(SlotHatAccessory, true, nullptr),
          Box(SlotHat, true, nullptr),
          Box(SlotHead, false, "Minifig Head with Standard Grin Pattern"),
          Box(SlotNeckwear, true, nullptr),
          Box(SlotTorso, false, "Minifig Torso"),
          Box(SlotLeftTool, true, nullptr),
          Box(SlotRightTool, true, nullptr),
          Box(SlotHips, false, "Minifig Hips"),
          // "None" in the leg boxes leaves a leg off, for the skirts and short legs that sit
          // in the hips slot.
          Box(SlotLeftLeg, true, "Minifig Leg Left"),
          Box(SlotLeftFootwear, true, nullptr),
          Box(SlotRightLeg, true, "Minifig Leg Right"),
          Box(SlotRightFootwear, true, nullptr),
      }} {}

std::string_view PartSectionOfSlot(int slot) {
  static const PartCatalogue boxes;
  for (const SectionTarget& target : kSections) {
    if (target.First < 0 ? slot == SlotHatAccessory
                         : boxes.Boxes[static_cast<std::size_t>(target.First)].Slot == slot ||
                               (target.Second >= 0 && boxes.Boxes[static_cast<std::size_t>(target.Second)].Slot == slot))
      return target.Section;
  }
  return {};
}

PartBox* PartCatalogue::BoxForSlot(int slot) {
  for (PartBox& box : Boxes)
    if (box.Slot == slot) return &box;
  return nullptr;
}

const PartBox* PartCatalogue::BoxForSlot(int slot) const {
  return const_cast<PartCatalogue*>(this)->BoxForSlot(slot);
}

const PartBox* PartCatalogue::BoxNamed(std::string_view name) const {
  for (const PartBox& box : Boxes)
    if (name == box.Name) return &box;
  return nullptr;
}

std::string PartEntryText(std::string_view description, std::string_view fileName) {
  std::string entry(description);
  entry += kPartEntrySeparator;
  entry += fileName;
  return entry;
}

std::string_view PartEntryDescription(std::string_view entry) {
  return entry.substr(0, entry.find(kPartEntrySeparator));
}

std::optional<std::string> PartEntryFileName(std::string_view entry) {
  if (entry == kNoneEntry) return std::nullopt;
  const std::size_t separator = entry.find(kPartEntrySeparator);
  if (separator == std::string_view::npos) return std::string();
  return std::string(entry.substr(separator + 1));
}

bool PartEntryLess(std::string_view a, std::string_view b) {
  const std::size_t sa = a.find(kPartEntrySeparator), sb = b.find(kPartEntrySeparator);
  const std::string_view da = a.substr(0, sa), db = b.substr(0, sb);
  if (const int c = CompareNoCase(da, db); c != 0) return c < 0;
  // Equal descriptions: an entry without a separator first, then by file name.
  if ((sa == std::string_view::npos) != (sb == std::string_view::npos))
    return sa == std::string_view::npos;
  if (sa == std::string_view::npos) return false;
  return CompareNoCase(a.substr(sa + 1), b.substr(sb + 1)) < 0;
}

namespace {

// Writes a text whose byte order is the box order (PartEntryLess) at `key`, as long as the
// entry: the upper-case description, a byte below all others, the upper-case file name.
void WritePartEntrySortKey(std::string_view entry, char* key) {
  const std::size_t separator = entry.find(kPartEntrySeparator);
  for (std::size_t i = 0; i < entry.size(); ++i) key[i] = UpperCase1252(entry[i]);
  // Below every character, so that a description sorts before its longer continuations.
  if (separator != std::string_view::npos) key[separator] = kSortKeySeparator;
}

}  // namespace

void SortPartEntries(std::vector<std::string>& entries) {
  // Each entry is case-folded once, not once per comparison, into one buffer for all the keys.
  std::size_t total = 0;
  for (const std::string& entry : entries) total += entry.size();
  std::string buffer(total, '\0');
  std::vector<std::pair<std::string_view, std::size_t>> keys;
  keys.reserve(entries.size());
  for (std::size_t i = 0, at = 0; i < entries.size(); at += entries[i].size(), ++i) {
    WritePartEntrySortKey(entries[i], buffer.data() + at);
    keys.emplace_back(std::string_view(buffer).substr(at, entries[i].size()), i);
  }
  // Equal keys keep the order they came in.
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries = std::move(sorted);
}

PartCatalogue BuildPartCatalogue(const IniFile& miniPart, std::string_view partsList) {
  PartCatalogue catalogue;
  const ListingsByName listings = ListingsOf(miniPart);
  ForEachFileLine(partsList, [&](std::string_view line) {
    // Matched without regard to case: current listing tools write ".dat".
    const std::size_t p = FindNoCase(line, ".DAT");
    if (p == std::string_view::npos) return;  // no file name; no entry has an empty key
    const std::string_view fileName = TrimControl(line.substr(0, p));
    const auto found = listings.find(fileName);
    if (found == listings.end()) return;
    const SectionTarget& target = kSections[found->second.Section];
    const std::string_view value = found->second.Value;
    std::string entry = PartEntryText(TrimControl(line.substr(p + 4)), fileName);
    if (target.First < 0) {
      if (value.front() == 'v') catalogue.AccessoriesV.push_back(std::move(entry));
      else if (value.front() == 'f') catalogue.AccessoriesF.push_back(std::move(entry));
    } else {
      if (target.Second >= 0) catalogue.Boxes[target.Second].Items.push_back(entry);
      catalogue.Boxes[target.First].Items.push_back(std::move(entry));
    }
  });
  for (PartBox& box : catalogue.Boxes) {
    SortPartEntries(box.Items);
    if (box.HasNone) box.Items.insert(box.Items.begin(), kNoneEntry);
    if (!box.DefaultDescription) {
      box.Selected = 0;
      continue;
    }
    for (std::size_t i = box.HasNone ? 1 : 0; i < box.Items.size(); ++i) {
      if (EqualsNoCase(PartEntryDescription(box.Items[i]), box.DefaultDescription)) {
        box.Selected = static_cast<int>(i);
        break;
      }
    }
  }
  return catalogue;
}

PartCatalogue LoadPartLists(const IniFile& miniPart, std::string_view ldrawBaseFolder) {
  if (ldrawBaseFolder.empty()) return PartCatalogue();
  return BuildPartCatalogue(miniPart,
                            files::ReadWholeFile(std::string(ldrawBaseFolder) + "\\parts.lst"));
}

std::optional<std::vector<std::string>> AccessoryBoxItems(const PartCatalogue& catalogue,
                                                          std::string_view hatsEntry) {
  if (hatsEntry == "Y") return std::nullopt;
  std::vector<std::string> items;
  if (!hatsEntry.empty() && hatsEntry.front() == 'v') items = catalogue.AccessoriesV;
  else if (!hatsEntry.empty() && hatsEntry.front() == 'f') items = catalogue.AccessoriesF;
  SortPartEntries(items);
  items.insert(items.begin(), kNoneEntry);
  return items;
}

}  // namespace pawnsmith
