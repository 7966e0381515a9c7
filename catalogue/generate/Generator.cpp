// Building the catalogue: each parts.lst entry classified by its file's header; hand items,
// neckwear, headgear and their accessories placed by their shape; the reviewed overrides
// applied over it, and the reviewed attachment data where the shape shows none.
#include "catalogue/generate/Generator.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "base/Errors.h"
#include "catalogue/generate/Attachment.h"
#include "catalogue/generate/BarGrip.h"
#include "catalogue/generate/BuiltInParts.h"
#include "catalogue/generate/ColourNames.h"
#include "catalogue/generate/Geometry.h"
#include "catalogue/generate/HingeFit.h"
#include "catalogue/generate/Overrides.h"
#include "catalogue/generate/PartHeader.h"
#include "catalogue/generate/ShieldGrip.h"
#include "catalogue/generate/TextWords.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith::catalogue {

namespace {

constexpr std::string_view PartsList = "parts.lst";
constexpr std::string_view ColourFile = "LDConfig.ldr";
constexpr std::string_view Extension = ".DAT";  // upper case, as the dialog reads parts.lst
// Neckwear sits on the top of the torso, 44 LDU above the figure's origin.
constexpr std::string_view NeckOnTorso = "tn,0,-44,0";
constexpr long double SmallestHeadLift = 0.05L;
constexpr int NeckPlaces = 2;
constexpr std::string_view ByConvention = "t,0,0,0";
constexpr std::string_view CarriesNothing = "Y";
// The starter catalogue's reviewed attachment data, used where the shape shows none; the
// sections of the boxes themselves replace what the shape shows.
constexpr std::string_view HatFallbacks = "Hat Fallbacks";
constexpr std::string_view AccessoryFallbacks = "Hat Accessory Fallbacks";
// A reviewed accessory value that leaves the accessory out: its attachment fits no headgear
// the way the instruction can place it.
constexpr std::string_view NotAnAccessory = "-";
// Parts that neither title nor category shows to be a minifigure part, offered by review in the
// box of the section named.
constexpr std::string_view Offered = "Offered";

std::optional<Family> OfferedBox(std::string_view key) {
  const auto section = Overrides().Find(Offered, key);
  if (!section) return std::nullopt;
  for (int f = 0; f < FamilyCount; ++f)
    if (FamilySection(static_cast<Family>(f)) == *section) return static_cast<Family>(f);
  return std::nullopt;
}

std::optional<std::string> Reviewed(std::string_view section, std::string_view key) {
  const auto value = Overrides().Find(section, key);
  if (!value || value->empty()) return std::nullopt;
  return std::string(*value);
}

// Headgear that already wears an accessory of its own carries no other one: an assembly of
// library parts (a helmet with its visor, a hat with its plume or horns), or one that draws
// an accessory in it.
bool WearsAnAccessory(LibraryFiles& library, const std::string& text) {
  std::unordered_set<std::string> parts;
  bool accessory = false;
  ForEachLine(text, [&](std::string_view line) {
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.size() < 15 || words[0] != "1") return true;
    const std::string name = LowerText(words.back());
    if (name.starts_with("s\\") || !name.ends_with(".dat")) return true;
    const std::string* part = library.Read("parts\\" + name);
    if (!part) return true;
    const std::string key = name.substr(0, name.size() - 4);
    parts.insert(name);
    accessory = LooksLikeHeadgearAccessory(ReadPartHeader(*part).Title) ||
                Reviewed(FamilySection(Family::HatAccessory), key) || Reviewed(AccessoryFallbacks, key);
    return !accessory;
  });
  return accessory || parts.size() > 1;
}

void AttachmentValue(LibraryFiles& library, Family family, const std::string& file, CatalogueEntry& entry) {
  std::string value;
  if (family == Family::HatAccessory) value = AccessoryAttachment(ReadAttachmentShape(library, file));
  else if (!WearsAnAccessory(library, *library.Read("parts\\" + file)))
    value = HeadgearAttachment(ReadAttachmentShape(library, file));
  if (!value.empty()) {
    entry.Value = value;
    return;
  }
  const auto fallback = Reviewed(family == Family::Hat ? HatFallbacks : AccessoryFallbacks, entry.Key);
  entry.Value = fallback.value_or(std::string(CarriesNothing));
  entry.From = fallback ? Origin::Reviewed : Origin::Convention;
}

std::string ToolValue(LibraryFiles& library, const std::string& file, std::string_view title, Origin& from) {
  if (IsShield(title))
    if (std::optional<std::string> upright = ShieldInstruction(ReadShieldShape(library, file))) {
      from = Origin::Upright;
      return *upright;
    }
  const std::optional<Bar> bar = HeldBar(ReadPartShape(library, file));
  if (!bar) {
    from = Origin::Convention;
    return std::string(ByConvention);
  }
  from = Origin::Derived;
  return GripInstruction(*bar);
}

// Cloth that lies flat, as the library draws a cape before it is formed round the shoulders: no
// thicker than this from top to bottom.
constexpr long double FlatCloth = 1;
bool LiesFlat(LibraryFiles& library, const std::string& file) {
  const DrawnSpan span = ReadDrawnSpan(library, file);
  const long double height = span.Bottom - span.Top;
  return height > 0 && height < FlatCloth;
}

// The top of the standard torso's neck: a torso of another build that reaches higher brings
// its own neck and shoulders, up through the head the figure wears.
constexpr long double TorsoTop = -12;
constexpr long double TorsoTopTolerance = 1;
constexpr std::array OtherBuilds = {"mechanical", "skeleton", "baby", "martian"};
bool ReachesIntoTheHead(LibraryFiles& library, const std::string& file, std::string_view title) {
  const bool otherBuild = std::any_of(OtherBuilds.begin(), OtherBuilds.end(), [&](const char* w) { return HasWord(title, w); });
  return otherBuild && ReadDrawnSpan(library, file).Top < TorsoTop - TorsoTopTolerance;
}

CatalogueEntry Entry(LibraryFiles& library, Family family, const std::string& key, std::string_view title) {
  const std::string file = key + ".dat";
  CatalogueEntry entry{key, std::string(CarriesNothing), Origin::Derived};
  const std::string_view section = FamilySection(family);
  if (const auto reviewed = Overrides().Find(section, key); reviewed && !reviewed->empty()) {
    entry.Value = std::string(*reviewed);
    entry.From = Origin::Reviewed;
    return entry;
  }
  if (family == Family::Tool) entry.Value = ToolValue(library, file, title, entry.From);
  if (family == Family::Hat || family == Family::HatAccessory) AttachmentValue(library, family, file, entry);
  if (family == Family::Neck) entry.Value = NeckInstruction(ReadPartShape(library, file).TopUnderHead);
  return entry;
}

}  // namespace

std::string NeckInstruction(long double top) {
  std::string value(NeckOnTorso);
  if (-top >= SmallestHeadLift) value += ",th,0," + FormatNumber(top, NeckPlaces) + ",0";
  return value;
}

GeneratedCatalogue BuildCatalogue(LibraryFiles& library, const CatalogueProgress& progress) {
  const std::string* partsList = library.Read(std::string(PartsList));
  if (!partsList) throw EInOutError("there is no parts.lst in the LDraw folder " + library.Folder());
  const std::string* ldconfig = library.Read(std::string(ColourFile));
  if (!ldconfig) throw EInOutError("there is no LDConfig.ldr in the LDraw folder " + library.Folder());

  GeneratedCatalogue catalogue;
  catalogue.Colours = ColourNames(*ldconfig);
  const AccessoryData hasAccessoryData = [&library](std::string_view key, bool byShape) {
    if (const auto reviewed = Reviewed(FamilySection(Family::HatAccessory), key))
      return *reviewed != NotAnAccessory;
    if (Reviewed(AccessoryFallbacks, key)) return true;
    return byShape && !AccessoryAttachment(ReadAttachmentShape(library, std::string(key) + ".dat")).empty();
  };
  std::unordered_set<std::string> seen;
  const std::vector<BuiltInPart> builtIn = BuiltInParts(library);
  const auto lines = static_cast<std::size_t>(std::count(partsList->begin(), partsList->end(), '\n')) + 1;
  // Every so many lines: often enough for a bar that moves, rarely enough to cost nothing.
  constexpr std::size_t kProgressStep = 64;
  std::size_t done = 0;
  ForEachLine(*partsList, [&](std::string_view line) {
    if (progress && ++done % kProgressStep == 0) progress(done, lines);
    const std::size_t dat = line.find(Extension);
    if (dat == std::string_view::npos) return true;
    const std::string key(TrimBlanks(line.substr(0, dat)));
    if (key.empty() || !seen.insert(LowerText(key)).second) return true;
    const std::string_view description = TrimBlanks(line.substr(dat + Extension.size()));
    const std::string* text = library.Read("parts\\" + key + ".dat");
    const PartHeader header = text ? ReadPartHeader(*text) : PartHeader{};
    Classification sorted = text ? Classify(key, description, header, hasAccessoryData)
                                 : Classification{LeftOut::MissingFile, Family::Tool};
    if (sorted.Reason == LeftOut::Obsolete)
      if (const auto box = BuiltInBox(builtIn, key)) sorted = {LeftOut::None, *box};
    if (sorted.Reason == LeftOut::NotMinifig)
      if (const auto box = OfferedBox(key)) sorted = {LeftOut::None, *box};
    if (sorted.Reason == LeftOut::None && sorted.Box == Family::Neck && LiesFlat(library, key + ".dat"))
      sorted = {LeftOut::Unformed, Family::Neck};
    if (sorted.Reason == LeftOut::None && sorted.Box == Family::Torso && ReachesIntoTheHead(library, key + ".dat", header.Title))
      sorted = {LeftOut::BodyPart, Family::Torso};
    if (const auto body = text ? BodySectionOf(sorted, header, description) : std::nullopt) {
      catalogue.BodyParts[static_cast<std::size_t>(*body)].push_back(key);
      return true;
    }
    if (sorted.Reason != LeftOut::None) {
      ++catalogue.LeftOutCounts[static_cast<std::size_t>(sorted.Reason)];
      return true;
    }
    catalogue.Sections[static_cast<std::size_t>(sorted.Box)].push_back(Entry(library, sorted.Box, key, header.Title));
    return true;
  });
  catalogue.LeftOutCounts[static_cast<std::size_t>(LeftOut::FitsNoHeadgear)] = LeaveOutVisorsThatFitNoHeadgear(
      library, catalogue.Sections[static_cast<std::size_t>(Family::HatAccessory)],
      catalogue.Sections[static_cast<std::size_t>(Family::Hat)]);
  if (progress) progress(lines, lines);
  return catalogue;
}

std::string GenerateMiniPart(const std::string& folder, const CatalogueProgress& progress) {
  LibraryFiles library(folder);
  return WriteCatalogue(BuildCatalogue(library, progress));
}

}  // namespace pawnsmith::catalogue
