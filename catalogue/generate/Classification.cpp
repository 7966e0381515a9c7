// Sorting library parts into the dialog's boxes by the words of their titles and categories.
// The title's first character marks the entries no user should be offered: "~" moved or
// obsolete, "=" alias, "_" physical colour, "|" hidden.
#include "catalogue/generate/Classification.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "catalogue/generate/TextWords.h"

namespace pawnsmith::catalogue {

namespace {

constexpr std::string_view MovedPrefix = "~Moved to";

// Words of a title after "Minifig" that name parts the figure wears itself, or whole bodies.
constexpr std::array BodyWords = {"arm", "arms", "hand", "body", "baby", "gollum", "martian",
                                  "skeleton", "robot", "minifig"};
// Builds whose body parts come one by one ("Minifig Skeleton Torso", "Minifig Baby Head"): the
// word after the build says which part, as for the standard figure.
constexpr std::array BuildWords = {"mechanical", "skeleton", "baby", "martian"};
// Words that name a piece of another part: at the end of the title's words before any
// "with" ("Minifig Gun Shooting Blaster Trigger", "... - Side Extensions") or before "for"
// ("Minifig Chain Link for Chain", "Minifig Helmet Floodlight for ... Helmet").
constexpr std::array PieceWords = {"trigger", "base", "horn", "half", "part", "extensions", "floodlight",
                                   "rangefinder"};
constexpr std::array PieceForWords = {"end", "link", "net", "floodlight", "rangefinder"};
// The kinds of things a figure stands or sits on.
constexpr std::array StandWords = {"stand", "seat", "snowboard", "skateboard"};
// Bars a hand holds ("Bar  3L", "Bar  6.6L with Stop", "Bar  4L Lightsaber Blade"), unless
// the title names a connector the bar carries.
constexpr std::array ConnectorWords = {"clip", "clips", "hub", "holder", "stud", "studs", "joint-8", "tube",
                                       "hole", "holes", "quadruple", "t-shaped", "axlehole"};
constexpr std::string_view FormedMark = "(formed)";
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

// The title's words in lower case, with the commas and such around them dropped and what
// stands in parentheses left out.
std::vector<std::string> PlainWords(std::string_view title) {
  std::vector<std::string> words;
  int depth = 0;
  for (std::string_view word : SplitWords(title)) {
    const bool opens = word.starts_with("("), closes = word.ends_with(")");
    if (opens) ++depth;
    if (depth == 0) {
      while (!word.empty() && std::string_view(",;:").find(word.back()) != std::string_view::npos) word.remove_suffix(1);
      if (!word.empty() && word != "-") words.push_back(LowerText(word));
    }
    if (closes && depth > 0) --depth;
  }
  return words;
}

bool Contains(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsPiece(std::string_view title) {
  std::vector<std::string> words = PlainWords(title);
  const auto with = std::find(words.begin(), words.end(), "with");
  const bool endsHere = with == words.end();
  words.erase(with, words.end());
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (i + 1 == words.size() && endsHere && IsOneOf(words[i], PieceWords)) return true;
    if (i + 1 < words.size() && words[i + 1] == "for" && IsOneOf(words[i], PieceForWords)) return true;
  }
  return false;
}

bool IsStand(std::string_view title) {
  const std::vector<std::string> words = PlainWords(title);
  if (words.size() > 1 && IsOneOf(words[1], StandWords)) return true;
  return words.size() > 2 && words[1] == "surf" && words[2] == "board";
}

bool IsHeldBar(std::string_view title) {
  const std::vector<std::string> words = PlainWords(title);
  if (words.size() < 2 || words[0] != "bar") return false;
  const std::string& length = words[1];
  if (length.size() < 2 || length.back() != 'l' ||
      length.find_first_not_of("0123456789.", 0) != length.size() - 1)
    return false;
  return std::none_of(words.begin(), words.end(), [](const std::string& w) { return IsOneOf(w, ConnectorWords); });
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
Classification ByTitle(std::string_view title) {
  const std::vector<std::string> words = PlainWords(title);
  std::size_t at = 1;
  const bool build = at < words.size() && IsOneOf(words[at], BuildWords);
  if (build) ++at;
  if (at >= words.size()) return Out(LeftOut::NotMinifig);
  const std::string& kind = words[at];
  const bool short_ = Contains(words, "short");
  if (kind == "torso") {
    return Contains(words, "arms") || Contains(words, "arm") ? Out(LeftOut::Assembly) : Classified(Family::Torso);
  }
  if (kind == "head") {
    return Contains(words, "torso") ? Out(LeftOut::Assembly) : Classified(Family::Head);
  }
  if (kind == "hips") {
    // Short legs sit in the hips slot (the legs are set to "None"); full legs would double.
    if (Contains(words, "legs") && !short_) return Out(LeftOut::Assembly);
    return Classified(Family::Hips);
  }
  if (kind == "skirt") return Classified(Family::Hips);
  if (kind == "cape") return Classified(Family::Neck);
  if (kind == "leg") {
    if (Contains(words, "left")) return Classified(Family::LeftLeg);
    if (Contains(words, "right")) return Classified(Family::RightLeg);
    // A leg for either side (a peg leg, a skeleton's): a part goes into one box only, and
    // the left is the first the dialog reads.
    return Classified(Family::LeftLeg);
  }
  // Both legs in one part: of another build they sit in the hips slot like short legs do;
  // the standard figure's would double its own legs.
  if (kind == "legs") return build ? Classified(Family::Hips) : Out(LeftOut::Assembly);
  if (build && kind == "body") return Classified(Family::Torso);  // a baby's body, arms and all
  if (build) return Out(LeftOut::BodyPart);  // arms, hands and whole figures of the build
  if (IsOneOf(kind, HeadgearWords)) return Classified(Family::Hat);
  if (IsOneOf(kind, BodyWords)) return Out(LeftOut::BodyPart);
  return Classified(Family::Tool);
}

// Leaves out what the title shows is no part a figure wears or holds on its own.
Classification Refined(Classification sorted, std::string_view title) {
  if (sorted.Reason != LeftOut::None) return sorted;
  if (HasWord(title, "sprue")) return Out(LeftOut::Sprue);
  if (sorted.Box != Family::Tool && sorted.Box != Family::Hat && sorted.Box != Family::Shoe) return sorted;
  if (IsPiece(title)) return Out(LeftOut::SubPart);
  if (sorted.Box == Family::Tool && IsStand(title)) return Out(LeftOut::Stand);
  return sorted;
}

Classification Sort(std::string_view fileName, std::string_view title, const PartHeader& header,
                    const AccessoryData& hasAccessoryData);

}  // namespace

Classification Classify(std::string_view fileName, std::string_view description,
                        const PartHeader& header,
                        const AccessoryData& hasAccessoryData) {
  // parts.lst may be older or newer than the file: either one's mark leaves the part out.
  const std::string_view title = header.Title.empty() ? description : std::string_view(header.Title);
  if (LeftOut mark = MarkReason(description, header); mark != LeftOut::None) return Out(mark);
  if (LeftOut mark = MarkReason(title, header); mark != LeftOut::None) return Out(mark);
  return Refined(Sort(fileName, title, header, hasAccessoryData), title);
}

namespace {

Classification Sort(std::string_view fileName, std::string_view title, const PartHeader& header,
                    const AccessoryData& hasAccessoryData) {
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
  if (IsHeldBar(title)) return Classified(Family::Tool);
  const bool minifig = first == "minifig" || first == "minifigure";
  // Of the other categories, a minifigure's hat may be a figure accessory, and a cape formed
  // from sheet fabric is worn like any other (the flat sheet is no neckwear).
  const bool formedFabric = category == "sheet fabric" && LowerText(title).find(FormedMark) != std::string::npos;
  if (!category.empty() && !(minifig && (category == "figure accessory" || formedFabric)))
    return Out(LeftOut::NotMinifig);
  if (!minifig) return Out(LeftOut::NotMinifig);
  return ByTitle(title);
}

}  // namespace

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
      "parts that are no minifigure part",
      "pieces of other parts",
      "parts on their sprue",
      "stands, seats and boards a figure stands or sits on",
      "cloth lying flat, formed in the library too",
      "visors whose hinge fits no headgear's"};
  return Texts[static_cast<std::size_t>(reason)];
}

}  // namespace pawnsmith::catalogue
