#include "catalogue/read/PartCatalogue.h"

#include <algorithm>
#include <unordered_map>

#include "base/Errors.h"
#include "base/Text1252.h"
#include "figure/SlotTable.h"
#include "ldraw/FileLines.h"
#include "ldraw/LDrawText.h"
#include "ldraw/PartFileName.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

enum BoxIndex { HatAcc, Hat, Head, Neck, Torso, LArm, LHand, LTool, RArm, RHand, RTool, Hips, LLeg, LFoot, RLeg, RFoot, HipAcc };

// The part sections in the order they are tried; the first that lists a part decides.
struct SectionTarget {
  const char* Section;
  int First;   // box index, or -1 for the accessory families
  int Second;  // a second box that gets the same entry, or -1
};
constexpr std::array<SectionTarget, 14> kSections = {{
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
    {"Left Arms", LArm, -1},
    {"Right Arms", RArm, -1},
    {"Hands", LHand, RHand},
    {"Hip Accessories", HipAcc, -1},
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

// An arm or hand box always offers the standard part, the one a figure wears without a choice:
// first, under the library's current name, when no section lists it under any of its names.
// The index of an arm or hand box's entry for the standard part; -1 for none.
int StandardEntry(const PartBox& box) {
  if (!SlotHasStandardPart(box.Slot)) return -1;
  for (std::size_t i = 0; i < box.Items.size(); ++i)
    if (const auto file = PartEntryFileName(box.Items[i]); file && HoldsStandardPart(box.Slot, *file))
      return static_cast<int>(i);
  return -1;
}

void OfferStandardPart(PartBox& box) {
  if (!SlotHasStandardPart(box.Slot) || StandardEntry(box) >= 0) return;
  const std::string_view name = PartKey(Facts(box.Slot).FixedParts.Current);
  std::string upper(name);
  for (char& c : upper) c = UpperCase1252(c);
  box.Items.insert(box.Items.begin(), PartEntryText(box.DefaultDescription, upper));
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
          // The arm and hand boxes have no "None": the standard part is the one to go back to.
          Box(SlotLeftArm, false, "Minifig Arm Left"),
          Box(SlotLeftHand, false, "Minifig Hand"),
          Box(SlotLeftTool, true, nullptr),
          Box(SlotRightArm, false, "Minifig Arm Right"),
          Box(SlotRightHand, false, "Minifig Hand"),
          Box(SlotRightTool, true, nullptr),
          Box(SlotHips, false, "Minifig Hips"),
          // "None" in the leg boxes leaves a leg off, for the skirts and short legs that sit
          // in the hips slot.
          Box(SlotLeftLeg, true, "Minifig Leg Left"),
          Box(SlotLeftFootwear, true, nullptr),
          Box(SlotRightLeg, true, "Minifig Leg Right"),
          Box(SlotRightFootwear, true, nullptr),
          Box(SlotHipAccessory, true, nullptr),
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
  if (sa != std::string_view::npos)
    if (const int c = CompareNoCase(a.substr(sa + 1), b.substr(sb + 1)); c != 0) return c < 0;
  // Equal without regard to case: by their bytes, so that the order never depends on the order
  // the entries came in.
  return a < b;
}

namespace {

// The codes of a sort key: the separator is 0, below every character; the characters 0 and 1
// of a description or file name (which a parts list may hold) take two codes, 1 1 and 1 2; all
// others stand for themselves. No code begins another, so keys compare as their texts do.
constexpr char kKeySeparator = '\0';
constexpr char kKeyEscape = '\1';

// The text whose byte order is the box order without regard to case (PartEntryLess before its
// last rule): the upper-case description, the separator, the upper-case file name.
void AppendPartEntrySortKey(std::string_view entry, std::string& key) {
  const std::size_t separator = entry.find(kPartEntrySeparator);
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (i == separator) {
      key += kKeySeparator;
      continue;
    }
    const char upper = UpperCase1252(entry[i]);
    if (upper == '\0' || upper == kKeyEscape) {
      key += kKeyEscape;
      key += static_cast<char>(upper + 1);
    } else {
      key += upper;
    }
  }
}

}  // namespace

void SortPartEntries(std::vector<std::string>& entries) {
  // Each entry is case-folded once, not once per comparison, into one buffer for all the keys.
  std::size_t total = 0;
  for (const std::string& entry : entries) total += entry.size();
  std::string buffer;
  buffer.reserve(total);
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // of each key in the buffer
  spans.reserve(entries.size());
  for (const std::string& entry : entries) {
    const std::size_t at = buffer.size();
    AppendPartEntrySortKey(entry, buffer);
    spans.emplace_back(at, buffer.size() - at);
  }
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::string_view keys(buffer);
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    const std::string_view kx = keys.substr(spans[x].first, spans[x].second);
    const std::string_view ky = keys.substr(spans[y].first, spans[y].second);
    if (kx != ky) return kx < ky;
    return entries[x] < entries[y];
  });
  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  for (const std::size_t i : order) sorted.push_back(std::move(entries[i]));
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
    OfferStandardPart(box);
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
    if (box.Selected < 0) box.Selected = StandardEntry(box);
  }
  return catalogue;
}

PartCatalogue LoadPartLists(const IniFile& miniPart, std::string_view ldrawBaseFolder) {
  if (ldrawBaseFolder.empty()) return PartCatalogue();
  // Read where the folder and "\parts.lst" join, doubled separator and all; a fault names the
  // folder as it was written, without the separator the settings reader appends.
  std::string written(ldrawBaseFolder);
  while (written.size() > 1 && (written.back() == '\\' || written.back() == '/')) written.pop_back();
  if (!files::FolderExists(written))
    throw EInOutError("The LDraw library folder '" + written + "' does not exist");
  const auto text = files::ReadRegularFileIfExists(std::string(ldrawBaseFolder) + "\\parts.lst");
  if (!text) throw EInOutError("The LDraw library folder '" + written + "' holds no parts.lst");
  return BuildPartCatalogue(miniPart, *text);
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
