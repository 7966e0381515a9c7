// Sorting library parts into the dialog's boxes by the words of their titles and categories.
// The title's first character marks the entries no user should be offered: "~" moved or
// obsolete, "=" alias, "_" physical colour, "|" hidden.
#include "catalogue/generate/Classification.h"

#include <array>
#include <vector>

#include "catalogue/generate/TextWords.h"

namespace pawnsmith::catalogue {

namespace {

constexpr std::string_view MovedPrefix = "~Moved to";

// Words of a title after "Minifig" that name parts the figure wears itself, or whole bodies.
constexpr std::array BodyWords = {"arm", "arms", "hand", "body", "baby", "gollum", "martian",
                                  "skeleton", "robot", "minifig"};
constexpr std::array HeadgearWords = {"helmet", "hat", "hair", "headdress", "cap", "hood"};
// Title words of headgear accessories that sit on a headgear rather than on the head.
constexpr std::array AccessoryWords = {"visor", "plume", "feathers"};

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<const char*, N>& words) {
  const std::string lower = LowerText(word);
  for (const char* w : words)
    if (lower == w) return true;
  return false;
}

bool LooksLikeHeadgearAccessory(const std::vector<std::string_view>& words) {
  // "Minifig Helmet Visor ...", "Minifig Plume ...", "Minifig Feathers with Pin"
  if (words.size() > 1 && IsOneOf(words[1], AccessoryWords)) return true;
  return words.size() > 2 && LowerText(words[1]) == "helmet" && LowerText(words[2]) == "visor";
}

LeftOut MarkReason(std::string_view title, const PartHeader& header) {
  if (title.starts_with(MovedPrefix)) return LeftOut::Moved;
  if (title.starts_with("~")) return LeftOut::Obsolete;
  if (title.starts_with("=") || HasWord(header.Type + " " + header.TypeQualifiers, "alias"))
    return LeftOut::Alias;
  if (title.starts_with("_") || header.TypeQualifiers.find("Physical_Colour") != std::string::npos)
    return LeftOut::PhysicalColour;
  if (title.starts_with("|")) return LeftOut::Hidden;
  return LeftOut::None;
}

Classification Classified(Family family) { return {LeftOut::None, family}; }
Classification Out(LeftOut reason) { return {reason, Family::Tool}; }

// A part without a minifigure category, by the words of its title after "Minifig".
Classification ByTitle(const std::vector<std::string_view>& words, std::string_view title) {
  std::size_t at = 1;
  if (at < words.size() && LowerText(words[at]) == "mechanical") ++at;
  if (at >= words.size()) return Out(LeftOut::NotMinifig);
  const std::string kind = LowerText(words[at]);
  const bool short_ = HasWord(title, "short");
  if (kind == "torso") {
    return HasWord(title, "arms") || HasWord(title, "arm") ? Out(LeftOut::Assembly)
                                                           : Classified(Family::Torso);
  }
  if (kind == "head") {
    return HasWord(title, "torso") ? Out(LeftOut::Assembly) : Classified(Family::Head);
  }
  if (kind == "hips") {
    // Short legs sit in the hips slot (the legs are set to "None"); full legs would double.
    if (HasWord(title, "legs") && !short_) return Out(LeftOut::Assembly);
    return Classified(Family::Hips);
  }
  if (kind == "skirt") return Classified(Family::Hips);
  if (kind == "leg") {
    if (HasWord(title, "left")) return Classified(Family::LeftLeg);
    if (HasWord(title, "right")) return Classified(Family::RightLeg);
    return Out(LeftOut::BodyPart);
  }
  if (kind == "legs") return Out(LeftOut::Assembly);  // both legs in one part
  if (IsOneOf(kind, HeadgearWords)) return Classified(Family::Hat);
  if (IsOneOf(kind, BodyWords)) return Out(LeftOut::BodyPart);
  return Classified(Family::Tool);
}

}  // namespace

Classification Classify(std::string_view fileName, std::string_view description,
                        const PartHeader& header,
                        const AccessoryData& hasAccessoryData) {
  // parts.lst may be older or newer than the file: either one's mark leaves the part out.
  const std::string_view title = header.Title.empty() ? description : std::string_view(header.Title);
  if (LeftOut mark = MarkReason(description, header); mark != LeftOut::None) return Out(mark);
  if (LeftOut mark = MarkReason(title, header); mark != LeftOut::None) return Out(mark);
  const std::vector<std::string_view> words = SplitWords(title);
  if (words.empty()) return Out(LeftOut::NotMinifig);
  const std::string first = LowerText(words[0]);
  if (first == "sticker" || LowerText(header.Category) == "sticker") return Out(LeftOut::Sticker);

  const std::string category = LowerText(header.Category);
  if (category == "minifig headwear") {
    // A visor or plume by its title may show its attachment in its shape; other headwear is
    // an accessory only by review, since every helmet shows the hinge its visor turns on.
    if (LooksLikeHeadgearAccessory(words))
      return hasAccessoryData(fileName, true) ? Classified(Family::HatAccessory)
                                               : Out(LeftOut::AccessoryWithoutData);
    return hasAccessoryData(fileName, false) ? Classified(Family::HatAccessory) : Classified(Family::Hat);
  }
  if (category == "minifig neckwear") return Classified(Family::Neck);
  if (category == "minifig footwear") return Classified(Family::Shoe);
  if (category == "minifig hipwear") return Classified(Family::Hips);
  if (category == "minifig accessory") {
    if (hasAccessoryData(fileName, false)) return Classified(Family::HatAccessory);
    if (words.size() > 1 && IsOneOf(words[1], BodyWords)) return Out(LeftOut::BodyPart);
    return Classified(Family::Tool);
  }
  if (!category.empty()) return Out(LeftOut::NotMinifig);
  if (first != "minifig" && first != "minifigure") return Out(LeftOut::NotMinifig);
  return ByTitle(words, title);
}

bool LooksLikeHeadgearAccessory(std::string_view title) { return LooksLikeHeadgearAccessory(SplitWords(title)); }

std::string_view FamilySection(Family family) {
  static constexpr std::array<std::string_view, FamilyCount> Sections = {
      "Hat Accessories", "Hats", "Heads", "Necks", "Torsos",
      "Hips", "Left Legs", "Right Legs", "Shoes", "Tools"};
  return Sections[static_cast<std::size_t>(family)];
}

std::string_view LeftOutText(LeftOut reason) {
  static constexpr std::array<std::string_view, LeftOutCount> Texts = {
      "classified",
      "listed in parts.lst without a file in the library",
      "\"~Moved to\" stubs",
      "obsolete parts (\"~\")",
      "aliases (\"=\")",
      "physical-colour versions (\"_\")",
      "hidden entries (\"|\")",
      "stickers",
      "assemblies that double a part the figure wears",
      "arms, hands and bodies of other builds",
      "headgear accessories without attachment data",
      "parts that are no minifigure part"};
  return Texts[static_cast<std::size_t>(reason)];
}

}  // namespace pawnsmith::catalogue
