// Sorting the parts a figure wears as arms, hands or over its hips into their own sections of
// the generated catalogue, by the words of their titles.
#include "catalogue/generate/BodySections.h"

#include <string_view>

#include "catalogue/generate/TextWords.h"

namespace pawnsmith::catalogue {

namespace {

constexpr std::array<std::string_view, BodySectionCount> kSectionNames = {
    "Left Arms", "Right Arms", "Hands", "Hip Accessories"};

constexpr std::array<std::string_view, BodySectionCount> kSectionComments = {
    "; Left arms, standard and printed, worn in place of the standard arm; the dialog starts\n"
    "; on the one described \"Minifig Arm Left\". The hand sits on a chosen arm as on the\n"
    "; standard one.\n",
    "; Right arms, as the left ones; the dialog starts on the one described \"Minifig Arm Right\".\n",
    "; Hands, offered for both hands, worn where the standard hand is; the dialog starts on\n"
    "; the one described \"Minifig Hand\".\n",
    "; Worn over the hips and placed as they are: skirts, tails, belts, costumes, tassets.\n"};

constexpr std::string_view kSectionsComment =
    ";\n"
    "; The sections of the figure's arms, hands and what it wears over its hips come after\n"
    "; Tools, in this order, when a part is listed in several sections.\n";

// Title words of hips-family parts that are hips themselves (or hips with legs), not worn over them.
bool NamesHips(std::string_view title) {
  return HasWord(title, "hips") || HasWord(title, "legs") || HasWord(title, "leg");
}

}  // namespace

std::optional<BodySection> BodySectionOf(const Classification& sorted, const PartHeader& header,
                                         std::string_view description) {
  const std::string_view title = header.Title.empty() ? description : std::string_view(header.Title);
  const std::vector<std::string_view> words = SplitWords(title);
  if (words.size() < 2) return std::nullopt;
  const std::string first = LowerText(words[0]);
  if (first != "minifig" && first != "minifigure") return std::nullopt;
  if (sorted.Reason == LeftOut::None && sorted.Box == Family::Hips)
    return NamesHips(title) ? std::nullopt : std::optional(BodySection::HipAccessory);
  if (sorted.Reason != LeftOut::BodyPart) return std::nullopt;
  const std::string kind = LowerText(words[1]);
  // An arm with its own hand would wear a second one.
  if (kind == "arm" && words.size() > 2 && !HasWord(title, "integral")) {
    const std::string side = LowerText(words[2]);
    if (side == "left") return BodySection::LeftArm;
    if (side == "right") return BodySection::RightArm;
    return std::nullopt;
  }
  // "Minifig Hand" and "Minifig Hand Hook"; not "Minifig Handlebars" (one word) nor the
  // hand truck, which is no hand.
  if (kind == "hand" && !HasWord(title, "truck")) return BodySection::Hand;
  return std::nullopt;
}

std::string BodySectionsText(const BodyPartLists& lists) {
  std::string text(kSectionsComment);
  for (std::size_t i = 0; i < lists.size(); ++i) {
    text += "\n[" + std::string(kSectionNames[i]) + "]\n";
    text += kSectionComments[i];
    for (const std::string& key : lists[i]) text += key + "=Y\n";
  }
  return text;
}

}  // namespace pawnsmith::catalogue
