// Reading the colour names of LDConfig.ldr's "!COLOUR name CODE n ..." lines.
#include "catalogue/generate/ColourNames.h"

#include <map>

#include "catalogue/generate/TextWords.h"
#include "ldraw/LDrawText.h"
#include "ldraw/NumberText.h"

namespace pawnsmith::catalogue {

namespace {
constexpr int HighestPreviewColour = 512;
constexpr int InheritedColour = 16;
constexpr int EdgeColour = 24;
}  // namespace

std::vector<std::pair<int, std::string>> ColourNames(std::string_view ldconfig) {
  std::vector<std::pair<int, std::string>> colours;
  ForEachLine(ldconfig, [&](std::string_view line) {
    const std::vector<std::string_view> words = SplitWords(line);
    // A colour line is taken only with CODE as its fourth word and a number after it; other lines
    // are passed over without ending the read.
    if (words.size() < 5 || words[0] != "0" || words[1] != "!COLOUR" || words[3] != "CODE") return true;
    std::int32_t number = 0;
    if (!TryParseInteger(words[4], number) || number < 0 || number > HighestPreviewColour ||
        number == InheritedColour || number == EdgeColour)
      return true;
    std::string name(words[2]);
    for (char& c : name)
      if (c == '_') c = ' ';
    std::erase(name, '=');  // a name is read up to its first "="
    colours.emplace_back(number, name);
    return true;
  });
  // Counting waits until the whole list is read, as a later line may repeat an earlier name.
  // Lower-case keys make "Red" and "red" count as one name.
  std::map<std::string, int> uses;
  for (const auto& colour : colours) ++uses[LowerText(colour.second)];
  // The counts stay as they were while names change, so the first holder of a shared name is
  // numbered too: "Red" under 4 and 20 gives "Red (4)" and "Red (20)".
  for (auto& [number, name] : colours)
    if (uses[LowerText(name)] > 1) name += " (" + std::to_string(number) + ")";
  return colours;
}

}  // namespace pawnsmith::catalogue
