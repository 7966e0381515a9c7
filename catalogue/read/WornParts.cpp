/*
 * Selects in place, for each box with entries and a default description, the entry matching its
 * slot's part after moves are followed, then lists the slots whose selected entry still differs.
 */
#include "catalogue/read/WornParts.h"

#include "base/Text1252.h"
#include "ldraw/MovedParts.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith {

namespace {

// The first matching entry wins; -1 makes the caller keep the box's current selection.
int EntryOfPart(const PartBox& box, std::string_view part) {
  for (std::size_t i = 0; i < box.Items.size(); ++i) {
    const auto file = PartEntryFileName(box.Items[i]);
    if (file && EqualsNoCase(*file, part)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::vector<SlotPart> SelectWornParts(PartCatalogue& catalogue, std::string_view ldrawBaseFolder,
                                      const std::function<std::string(int slot)>& slotPart) {
  std::vector<SlotPart> retake;
  if (ldrawBaseFolder.empty()) return retake;
  for (PartBox& box : catalogue.Boxes) {
    if (!box.DefaultDescription || box.Items.empty()) continue;
    const std::string held = slotPart(box.Slot);
    const std::string worn = held.empty() ? held : FollowMovedParts(ldrawBaseFolder, held);
    const std::string_view part = PartKey(worn);
    if (!part.empty()) {
      if (const int entry = EntryOfPart(box, part); entry >= 0) box.Selected = entry;
    }
    if (box.Selected < 0) continue;
    const auto shown = PartEntryFileName(box.Items[static_cast<std::size_t>(box.Selected)]);
    // An empty part differs from every non-empty entry name, so a slot that holds nothing is
    // listed too.
    if (shown && !EqualsNoCase(*shown, part)) retake.push_back({box.Slot, *shown});
  }
  return retake;
}

}  // namespace pawnsmith
