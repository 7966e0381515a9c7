// Building the catalogue: each parts.lst entry classified by its file's header; hand items
// and neckwear placed by their shape; the reviewed overrides applied last.
#include "catalogue/Generator.h"

#include <algorithm>
#include <unordered_set>

#include "base/Errors.h"
#include "catalogue/BarGrip.h"
#include "catalogue/ColourNames.h"
#include "catalogue/Geometry.h"
#include "catalogue/Overrides.h"
#include "catalogue/PartHeader.h"
#include "catalogue/TextWords.h"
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

// Sets from along with the value: Derived when the shape has a bar to grip, Convention when it has
// none and the fixed placement is used.
std::string ToolValue(LibraryFiles& library, const std::string& file, Origin& from) {
  const std::optional<Bar> bar = HeldBar(ReadPartShape(library, file));
  if (!bar) {
    from = Origin::Convention;
    return std::string(ByConvention);
  }
  from = Origin::Derived;
  return GripInstruction(*bar);
}

CatalogueEntry Entry(LibraryFiles& library, Family family, const std::string& key) {
  const std::string file = key + ".dat";
  CatalogueEntry entry{key, std::string(CarriesNothing), Origin::Derived};
  const std::string_view section = FamilySection(family);
  // A reviewed value wins over the shape, and returning here spares reading the part's geometry.
  // An empty one counts as no review.
  if (const auto reviewed = Overrides().Find(section, key); reviewed && !reviewed->empty()) {
    entry.Value = std::string(*reviewed);
    entry.From = Origin::Reviewed;
    return entry;
  }
  // Families other than Tool and Neck keep the value set at the top, with Derived as its origin.
  if (family == Family::Tool) entry.Value = ToolValue(library, file, entry.From);
  if (family == Family::Neck) entry.Value = NeckInstruction(ReadPartShape(library, file).TopUnderHead);
  return entry;
}

}  // namespace

// LDraw's Y axis points down, so a part reaching upwards has a negative top. A top of -4 passes
// the test (4 >= 0.05) and adds a head move of -4 along Y; -0.03 or a positive top leaves the
// torso placement alone.
std::string NeckInstruction(long double top) {
  std::string value(NeckOnTorso);
  if (-top >= SmallestHeadLift) value += ",th,0," + FormatNumber(top, NeckPlaces) + ",0";
  return value;
}

GeneratedCatalogue BuildCatalogue(LibraryFiles& library, const CatalogueProgress& progress) {
  // The loop below still walks this text while it calls library.Read for the parts, so the pointer
  // has to stay valid across later reads.
  const std::string* partsList = library.Read(std::string(PartsList));
  if (!partsList) throw EInOutError("there is no parts.lst in the LDraw folder " + library.Folder());
  const std::string* ldconfig = library.Read(std::string(ColourFile));
  if (!ldconfig) throw EInOutError("there is no LDConfig.ldr in the LDraw folder " + library.Folder());

  GeneratedCatalogue catalogue;
  catalogue.Colours = ColourNames(*ldconfig);
  const auto reviewedAccessory = [](std::string_view key) {
    const auto value = Overrides().Find(FamilySection(Family::HatAccessory), key);
    return value && !value->empty();
  };
  std::unordered_set<std::string> seen;
  // The added one counts a last line that has no newline.
  const auto lines = static_cast<std::size_t>(std::count(partsList->begin(), partsList->end(), '\n')) + 1;
  // Every so many lines: often enough for a bar that moves, rarely enough to cost nothing.
  constexpr std::size_t kProgressStep = 64;
  std::size_t done = 0;
  ForEachLine(*partsList, [&](std::string_view line) {
    if (progress && ++done % kProgressStep == 0) progress(done, lines);
    // The search is case-sensitive. A line "3001.DAT  Brick 2 x 4" gives the key 3001 and the
    // description "Brick 2 x 4".
    const std::size_t dat = line.find(Extension);
    if (dat == std::string_view::npos) return true;
    const std::string key(TrimBlanks(line.substr(0, dat)));
    // Keys that differ just in case are one part: the first is kept, and later ones are skipped
    // without entering the left-out counts.
    if (key.empty() || !seen.insert(LowerText(key)).second) return true;
    const std::string_view description = TrimBlanks(line.substr(dat + Extension.size()));
    const std::string* text = library.Read("parts\\" + key + ".dat");
    // For a part whose file is not found, Family::Tool is a mere filler: the reason ends the
    // entry's handling before Box is used.
    const Classification sorted =
        text ? Classify(key, description, ReadPartHeader(*text), reviewedAccessory)
             : Classification{LeftOut::MissingFile, Family::Tool};
    if (sorted.Reason != LeftOut::None) {
      ++catalogue.LeftOutCounts[static_cast<std::size_t>(sorted.Reason)];
      return true;
    }
    // The family's numeric value picks the section, and entries stay in the order of parts.lst.
    catalogue.Sections[static_cast<std::size_t>(sorted.Box)].push_back(Entry(library, sorted.Box, key));
    return true;
  });
  // The loop reports at multiples of 64 lines, so this call brings the progress to its full count.
  if (progress) progress(lines, lines);
  return catalogue;
}

std::string GenerateMiniPart(const std::string& folder, const CatalogueProgress& progress) {
  LibraryFiles library(folder);
  return WriteCatalogue(BuildCatalogue(library, progress));
}

}  // namespace pawnsmith::catalogue
