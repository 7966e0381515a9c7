#pragma once
// What the dialog offers at start-up, gathered for pawnsmith catalogue, and its two printed
// forms. Texts are held as the configuration has them (Windows-1252) and printed in UTF-8.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "catalogue/read/ColorLists.h"
#include "catalogue/read/PartCatalogue.h"

namespace pawnsmith::app {

struct CatalogueReport {
  std::string LDrawFolder;  // with its trailing "\" as LDrawBaseFolder holds it
  std::string L3LabFolder;
  std::string LDViewFolder;
  PartCatalogue Parts;
  ColorLists Colors;
  SlotColors Slots{};
  std::int32_t BackgroundColor = 0;
};

// One JSON object: ldrawFolder, l3labFolder, ldviewFolder, partBoxes, accessoriesF,
// accessoriesV, colorBoxes, slotColors, backgroundColor.
void WriteCatalogueJson(const CatalogueReport& report, std::ostream& out);
// The same for a person to read.
void WriteCatalogueText(const CatalogueReport& report, std::ostream& out);

}  // namespace pawnsmith::app
