#pragma once
// The arm, hand and hip-accessory sections of the generated catalogue: which classified (or
// left-out) library parts the figure can wear as its arms, its hands or over its hips, and the
// text of those sections.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/generate/Classification.h"
#include "catalogue/generate/PartHeader.h"

namespace pawnsmith::catalogue {

// In the order the dialog tries them, after Tools.
enum class BodySection { LeftArm, RightArm, Hand, HipAccessory };
inline constexpr int BodySectionCount = 4;

// The part file names (as parts.lst writes them, without ".DAT") of each body section.
using BodyPartLists = std::array<std::vector<std::string>, BodySectionCount>;

// The body section a part goes to instead of what Classify made of it, or nullopt:
// - an arm of either side, standard or printed ("Minifig Arm Left ...", "Minifig Arm Right ...")
//   and a hand ("Minifig Hand", "Minifig Hand Hook"), which Classify leaves out as body parts;
// - hipwear worn over the hips (skirts, tails, belts, costumes, tassets), which Classify puts
//   with the hips: everything of the hips' family whose title does not name hips or legs.
// Arms with an integral hand, arms without a side (skeleton, mechanical) and wings stay left out: one part for both sides
// needs a placement per side that the slots do not have yet.
std::optional<BodySection> BodySectionOf(const Classification& sorted, const PartHeader& header,
                                         std::string_view description);

// The sections' text with "\n" line ends, each with its comment, the entries in the order of
// parts.lst with the value "Y".
std::string BodySectionsText(const BodyPartLists& lists);

}  // namespace pawnsmith::catalogue
