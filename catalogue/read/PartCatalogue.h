#pragma once
// The part lists the dialog offers for each body slot, built from the LDraw parts list and the
// part sections of MiniPart.ini, as plain data the dialog's boxes are filled from.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/IniFile.h"
#include "figure/SlotTable.h"

namespace pawnsmith {

// Separates a part entry's description from its file name (the bullet of Windows-1252).
inline constexpr char kPartEntrySeparator = '\x95';
inline constexpr const char* kNoneEntry = "None";

// One part box: its entries in the order the box shows them and its selection.
struct PartBox {
  const char* Name;  // cboHat, ...
  int Slot;
  bool HasNone;                     // offers "None" on top
  const char* DefaultDescription;   // selected at start-up; nullptr: "None" is (a box with
                                    // both starts on the described part)
  std::vector<std::string> Items;
  int Selected = -1;                // -1: no selection
};

// The slots with a part list.
inline constexpr int kPartBoxCount = [] {
  int count = 0;
  for (const SlotFacts& facts : kSlotTable) count += facts.PartList.empty() ? 0 : 1;
  return count;
}();

struct PartCatalogue {
  // One part box per slot with a part list, in slot order: cboHatAcc, cboHat, cboHead,
  // cboNeck, cboTorso, cboLArm, cboLHand, cboLTool, cboRArm, cboRHand, cboRTool, cboHips,
  // cboLLeg, cboLFoot, cboRLeg, cboRFoot, cboHipAcc.
  std::array<PartBox, kPartBoxCount> Boxes;
  // Headgear accessories by family, in the order of parts.lst.
  std::vector<std::string> AccessoriesF;
  std::vector<std::string> AccessoriesV;

  PartCatalogue();
  // nullptr for a slot without a part box.
  PartBox* BoxForSlot(int slot);
  const PartBox* BoxForSlot(int slot) const;
  const PartBox* BoxNamed(std::string_view name) const;
};

// The section of MiniPart.ini whose parts the slot's box lists ("Hats", "Tools", ...); empty
// for a slot without a part box.
std::string_view PartSectionOfSlot(int slot);

// Builds the catalogue from the folder's parts.lst (ldrawBaseFolder followed by
// "\parts.lst") and the part sections. An empty folder gives empty boxes without "None" and
// without selections. A parts list that cannot be read throws EInOutError naming it.
PartCatalogue LoadPartLists(const IniFile& miniPart, std::string_view ldrawBaseFolder);
// The same from the text of a parts list.
PartCatalogue BuildPartCatalogue(const IniFile& miniPart, std::string_view partsList);

// The description, the separator and the file name.
std::string PartEntryText(std::string_view description, std::string_view fileName);
// The text before the entry's first separator.
std::string_view PartEntryDescription(std::string_view entry);
// nullopt for the entry "None" (exactly so): the slot is to be emptied. Otherwise the entry's
// own text after its first separator (empty when it has none).
std::optional<std::string> PartEntryFileName(std::string_view entry);

// The order of a sorted part box: by description without regard to case, then by file name
// the same way, and entries equal without regard to case by their bytes, so that a box's order
// depends only on the entries it holds, never on the order they came in. In terms of the whole
// entry text this is a comparison of the upper-case forms byte by byte in which the separator
// comes before every other character (control characters and NUL included), so "Minifig Torso"
// comes before "Minifig Torso Plain" and punctuation sorts by its code (blank first, "~" after
// the letters).
bool PartEntryLess(std::string_view a, std::string_view b);
// Sorts entries in the box order, each entry's key made once.
void SortPartEntries(std::vector<std::string>& entries);

// The entries of the accessory box after a headgear with this "Hats" entry was picked:
// nullopt when the entry is exactly "Y" (the accessory row is disabled); otherwise "None"
// followed by the sorted family list its first letter names ("v" or "f"), or "None" alone.
std::optional<std::vector<std::string>> AccessoryBoxItems(const PartCatalogue& catalogue,
                                                          std::string_view hatsEntry);

}  // namespace pawnsmith
