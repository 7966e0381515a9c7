#include "catalogue/generate/BuiltInParts.h"

#include <array>
#include <utility>

#include "catalogue/generate/TextWords.h"
#include "figure/DATMinifig.h"
#include "ldraw/MovedParts.h"

namespace pawnsmith::catalogue {

namespace {

constexpr std::array<std::pair<int, Family>, 5> BodySlots{{
    {SlotHead, Family::Head},
    {SlotTorso, Family::Torso},
    {SlotHips, Family::Hips},
    {SlotLeftLeg, Family::LeftLeg},
    {SlotRightLeg, Family::RightLeg},
}};

}  // namespace

std::vector<BuiltInPart> BuiltInParts(std::string_view ldrawFolder) {
  const TDATMinifig figure;
  std::vector<BuiltInPart> parts;
  for (const auto& [slot, box] : BodySlots)
    parts.push_back({LowerText(FollowMovedParts(ldrawFolder, figure.Slot(slot).SubPart())), box});
  return parts;
}

std::optional<Family> BuiltInBox(const std::vector<BuiltInPart>& parts, std::string_view key) {
  const std::string lower = LowerText(key);
  for (const BuiltInPart& part : parts)
    if (part.Key == lower) return part.Box;
  return std::nullopt;
}

}  // namespace pawnsmith::catalogue
