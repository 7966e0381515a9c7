// Reading the header of an LDraw part file: the title line and the meta commands of the
// lines before the geometry starts.
#include "catalogue/generate/PartHeader.h"

#include "catalogue/generate/TextWords.h"

namespace pawnsmith::catalogue {

namespace {

constexpr std::string_view CategoryCommand = "!CATEGORY";
constexpr std::string_view KeywordsCommand = "!KEYWORDS";
constexpr std::string_view OrganisationCommand = "!LDRAW_ORG";

// The text of a meta command line "0 COMMAND text", or nothing when the line is not it.
bool MetaText(std::string_view line, std::string_view command, std::string& text) {
  std::string_view rest = TrimBlanks(line.substr(1));
  if (!rest.starts_with(command)) return false;
  rest = rest.substr(command.size());
  if (!rest.empty() && static_cast<unsigned char>(rest[0]) > ' ') return false;
  text = std::string(TrimBlanks(rest));
  return true;
}

}  // namespace

PartHeader ReadPartHeader(std::string_view fileText) {
  PartHeader header;
  bool first = true;
  ForEachLine(fileText, [&](std::string_view raw) {
    const std::string_view line = TrimBlanks(raw);
    if (line.empty()) return true;
    if (line[0] != '0') return false;  // geometry starts: the header is over
    if (first) {
      first = false;
      header.Title = std::string(TrimBlanks(line.substr(1)));
      return true;
    }
    std::string text;
    if (header.Category.empty() && MetaText(line, CategoryCommand, text)) header.Category = text;
    else if (MetaText(line, KeywordsCommand, text)) {
      if (!header.Keywords.empty()) header.Keywords += ", ";
      header.Keywords += text;
    } else if (header.Type.empty() && MetaText(line, OrganisationCommand, text)) {
      const std::size_t blank = text.find(' ');
      header.Type = text.substr(0, blank);
      if (blank != std::string::npos) header.TypeQualifiers = std::string(TrimBlanks(text.substr(blank)));
    }
    return true;
  });
  return header;
}

}  // namespace pawnsmith::catalogue
