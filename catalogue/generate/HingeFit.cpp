// Matching visors to helmets by how far apart their hinges' round features are.
#include "catalogue/generate/HingeFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/generate/Attachment.h"

namespace pawnsmith::catalogue {

namespace {

constexpr char VisorFamily = 'v';

// The same test sorts both lists, so headgear counts as a helmet only when its own derived value
// begins with the visor letter.
bool ByShape(const CatalogueEntry& entry) {
  return entry.From == Origin::Derived && !entry.Value.empty() && entry.Value[0] == VisorFamily;
}

// Nothing comes back when the part shows no hinge; the caller then takes no width from a helmet
// and keeps a visor.
std::optional<long double> HalfWidth(LibraryFiles& library, const CatalogueEntry& entry, bool turningShown) {
  const std::optional<HingeAxis> hinge = Hinge(ReadAttachmentShape(library, entry.Key + ".dat"), turningShown);
  if (!hinge) return std::nullopt;
  return hinge->HalfWidth;
}

}  // namespace

int LeaveOutVisorsThatFitNoHeadgear(LibraryFiles& library, std::vector<CatalogueEntry>& accessories,
                                    const std::vector<CatalogueEntry>& headgear) {
  std::vector<long double> helmets;
  for (const CatalogueEntry& hat : headgear)
    if (ByShape(hat))
      if (const auto width = HalfWidth(library, hat, true)) helmets.push_back(*width);
  // With a helmet at 20, a visor at 20.9 stays (0.9 apart) and one at 21 goes. With no helmet
  // widths at all, every shape-placed visor that has a hinge goes.
  const auto fitsNone = [&](const CatalogueEntry& visor) {
    if (!ByShape(visor)) return false;
    const std::optional<long double> width = HalfWidth(library, visor, false);
    return width && std::none_of(helmets.begin(), helmets.end(),
                                 [&](long double helmet) { return std::fabs(helmet - *width) <= HingeFit; });
  };
  const auto kept = std::remove_if(accessories.begin(), accessories.end(), fitsNone);
  // Counted before the erase, which invalidates kept.
  const int left = static_cast<int>(accessories.end() - kept);
  accessories.erase(kept, accessories.end());
  return left;
}

}  // namespace pawnsmith::catalogue
