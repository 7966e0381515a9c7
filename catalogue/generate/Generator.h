#pragma once
// The catalogue generator: every minifigure part of an LDraw library sorted into the dialog's
// boxes, with placement instructions from the parts' geometry, as the text of a MiniPart.ini.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/generate/BodySections.h"
#include "catalogue/generate/Classification.h"
#include "catalogue/generate/LibraryFiles.h"

namespace pawnsmith::catalogue {

// How an entry's value came about; the file groups each section's entries by it.
enum class Origin { Derived, Upright, Convention, Reviewed };

struct CatalogueEntry {
  std::string Key;    // the file name as parts.lst writes it, without ".DAT"
  std::string Value;
  Origin From = Origin::Derived;
};

struct GeneratedCatalogue {
  std::array<std::vector<CatalogueEntry>, FamilyCount> Sections;  // in the order of Family
  BodyPartLists BodyParts;  // the arms, hands and hip accessories
  std::array<int, LeftOutCount> LeftOutCounts{};
  std::vector<std::pair<int, std::string>> Colours;
};

// Called now and then with the lines of parts.lst read so far and their number.
using CatalogueProgress = std::function<void(std::size_t done, std::size_t total)>;

// Reads parts.lst, the part files and LDConfig.ldr of the library. Throws EInOutError when
// parts.lst or LDConfig.ldr is missing or a file cannot be read.
GeneratedCatalogue BuildCatalogue(LibraryFiles& library, const CatalogueProgress& progress = {});

// The file's bytes: Windows-1252 text with CR LF line ends, the same for the same library.
std::string WriteCatalogue(const GeneratedCatalogue& catalogue);

// Both in one: the MiniPart.ini for the library in folder.
std::string GenerateMiniPart(const std::string& folder, const CatalogueProgress& progress = {});

// The neck instruction for neckwear that rises to top (least Y, 0 or less) under the head.
std::string NeckInstruction(long double top);

}  // namespace pawnsmith::catalogue
