#pragma once
// The header of an LDraw part file: what the catalogue generator sorts a part by.
#include <string>
#include <string_view>

namespace pawnsmith::catalogue {

struct PartHeader {
  std::string Title;     // the first line's text after "0 ", trimmed
  std::string Category;  // "!CATEGORY", empty when the file has none
  std::string Keywords;  // every "!KEYWORDS" line, joined by ", "
  std::string Type;      // the first word after "!LDRAW_ORG" (Part, Shortcut, Part Alias...)
  std::string TypeQualifiers;  // the rest of the "!LDRAW_ORG" line (Alias, Physical_Colour...)
};

// Reads the header lines up to the first line that draws or references something.
PartHeader ReadPartHeader(std::string_view fileText);

}  // namespace pawnsmith::catalogue
