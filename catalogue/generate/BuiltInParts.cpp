// The parts a new figure wears, through the library's "~Moved to" stubs.
#include "catalogue/generate/BuiltInParts.h"

#include <array>
#include <utility>

#include "catalogue/generate/TextWords.h"
#include "figure/DATMinifig.h"
#include "ldraw/MovedParts.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith::catalogue {

namespace {

constexpr std::array<std::pair<int, Family>, 5> BodySlots{{
    {SlotHead, Family::Head},
    {SlotTorso, Family::Torso},
    {SlotHips, Family::Hips},
    {SlotLeftLeg, Family::LeftLeg},
    {SlotRightLeg, Family::RightLeg},
}};
// Ends the walk when stubs point at each other: with A moved to B and B moved to A, 16 steps from
// A come back to A, and that name is used.
constexpr int MostStubsFollowed = 16;

// Swaps the name for the one its stub gives until a file cannot be read or is no stub. The last
// name reached is returned even when the library has no such file.
std::string Followed(LibraryFiles& library, std::string part) {
  for (int followed = 0; followed < MostStubsFollowed; ++followed) {
    const std::string* text = library.Read("parts\\" + part + ".dat");
    if (!text) break;
    std::optional<std::string> next = MovedToNumber(*text);
    if (!next) break;
    part = std::move(*next);
  }
  return part;
}

}  // namespace

std::vector<BuiltInPart> BuiltInParts(LibraryFiles& library) {
  const TDATMinifig figure;
  std::vector<BuiltInPart> parts;
  for (const auto& [slot, box] : BodySlots)
    parts.push_back({LowerText(Followed(library, std::string(PartKey(figure.Slot(slot).SubPart())))), box});
  return parts;
}

// Lowers the key first, because BuiltInParts stores lower-case keys and the comparison is exact. A
// key still carrying ".dat" matches nothing.
std::optional<Family> BuiltInBox(const std::vector<BuiltInPart>& parts, std::string_view key) {
  const std::string lower = LowerText(key);
  for (const BuiltInPart& part : parts)
    if (part.Key == lower) return part.Box;
  return std::nullopt;
}

}  // namespace pawnsmith::catalogue
