// Where a figure's lines are anchored: its arms and hands, in the order the figure writes them,
// of the new or the old arm set, standard or chosen from their lists.
#include "compose/recognition/ArmAnchor.h"

#include <array>

#include "base/Text1252.h"
#include "catalogue/read/PartCatalogue.h"
#include "figure/SlotTable.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith {

namespace {

bool Named(const ReadLine& line, std::string_view file) { return line.Reference && EqualsNoCase(line.File, file); }

// The arm sets an anchor is tried with: the new, then the old.
constexpr std::array<bool, 2> kArmSets{false, true};

// Whether a line can be an arm's or a hand's of the set: its standard part, or a part the
// catalogue lists for the slot (a chosen arm or hand). Without a catalogue only the standard
// parts anchor a figure: any line could be a chosen arm, and the anchor would be found among
// the lines before the real one.
bool ChosenArmLine(const ReadLine& line, int slot, const IniFile* catalogue) {
  if (!catalogue || !line.Reference || HoldsStandardPart(slot, line.File)) return false;
  return catalogue->Find(PartSectionOfSlot(slot), PartKey(line.File)).has_value();
}

// Whether the lines at `at` are one side's arm and hand for the set: both its standard parts,
// or a chosen arm or hand with the other standard, which puts the side on the new set.
bool SideAt(const std::vector<ReadLine>& lines, std::size_t at, bool left, bool old, const IniFile* catalogue) {
  if (at + 1 >= lines.size()) return false;
  const int arm = left ? SlotLeftArm : SlotRightArm;
  const int hand = left ? SlotLeftHand : SlotRightHand;
  const ReadLine& armLine = lines[at];
  const ReadLine& handLine = lines[at + 1];
  if (Named(armLine, FixedPart(arm, old)) && Named(handLine, FixedPart(hand, old))) return true;
  const bool chosenArm = ChosenArmLine(armLine, arm, catalogue);
  const bool chosenHand = ChosenArmLine(handLine, hand, catalogue);
  if (!chosenArm && !chosenHand) return false;
  return (chosenArm || Named(armLine, FixedPart(arm, false))) && (chosenHand || Named(handLine, FixedPart(hand, false)));
}

}  // namespace

std::optional<Anchor> AnchorAt(const std::vector<ReadLine>& lines, std::size_t i, const IniFile* catalogue) {
  for (const bool old : kArmSets) {
    if (!SideAt(lines, i, true, old, catalogue)) continue;
    if (i + 3 < lines.size() && SideAt(lines, i + 2, false, old, catalogue)) return Anchor{i, old, false, i + 3};
    if (i + 4 < lines.size() && lines[i + 2].Reference && SideAt(lines, i + 3, false, old, catalogue))
      return Anchor{i, old, true, i + 4};
  }
  return std::nullopt;
}

}  // namespace pawnsmith
