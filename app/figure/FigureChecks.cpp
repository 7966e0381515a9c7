// Checking the parts and colours a command line names against the library and the catalogue.
#include "app/figure/FigureChecks.h"

#include <vector>

#include "app/CommandOptions.h"
#include "base/Errors.h"
#include "figure/SlotTable.h"
#include "ldraw/DATSubPart.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/LibraryColors.h"
#include "platform/files/Files.h"
#include "preview/ColorMaterials.h"

namespace pawnsmith::app {

namespace {

// Which ending is used depends on the number of faults in the whole message, parts and colours
// together.
constexpr std::string_view kAllowOne = "; check it, or give --allow-missing to take it as it is";
constexpr std::string_view kAllowMany = "; check them, or give --allow-missing to take them as they are";

// The option as it was given, for the messages.
std::string PartOption(int slot, const std::string& file) {
  return "--part " + std::string(Facts(slot).CommandName) + "=" + file;
}

std::string ColorOption(int slot, std::int32_t color) {
  return "--color " + std::string(Facts(slot).CommandName) + "=" + std::to_string(color);
}

// Where the preview and every editor look for a figure's part: the library's PARTS and P folders.
bool LibraryHolds(const std::string& file) {
  // The first path is passed over: only entries 1 and 2, the library's two folders, count. They
  // depend on the LDraw base folder, which must be set before this is called.
  const auto paths = ReferenceSearchPaths("", file);
  return files::FileExists(paths[1]) || files::FileExists(paths[2]);
}

// Joins the items as a sentence would: one gives "a", two give "a and b", three give "a, b and c".
// The last item is recognised by i + 1 == items.size(), and the first never gets a separator.
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

}  // namespace

std::string LibraryFolderName(const std::string& ldrawBaseFolder) {
  // At least one character is kept, so the root "/" survives and an empty name stays empty.
  // "/opt/ldraw\" becomes "/opt/ldraw".
  std::string written = ldrawBaseFolder;
  while (written.size() > 1 && (written.back() == '\\' || written.back() == '/')) written.pop_back();
  return written;
}

bool NamesPartsOrColors(const FigureRequest& request) {
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    // An empty part only clears its slot and names no file. A colour counts whatever its number, 0
    // included.
    if ((request.Parts[index] && !request.Parts[index]->empty()) || request.Colors[index]) return true;
  }
  return false;
}

// Faults are gathered over all the slots and thrown as one message, so the user sees every wrong
// name at once. The catalogue may be null; colours are then held against the library alone.
void CheckNamedPartsAndColors(const FigureRequest& request, const FigureCatalogue* catalogue) {
  const std::string& library = LDrawBaseFolder();
  // Without a library, or without its LDConfig.ldr, there is nothing to check against: the
  // figure's text is the same either way.
  if (request.AllowMissing || library.empty() || !NamesPartsOrColors(request)) return;
  const LibraryColors colors = ReadLibraryColors(library);
  std::vector<std::string> missingParts, unknownColors;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (const auto& part = request.Parts[index]; part && !part->empty()) {
      if (!LibraryHolds(FullFileNameOf(*part)))
        missingParts.push_back(FullFileNameOf(*part) + " (" + PartOption(slot, *part) + ")");
    }
    if (const auto& color = request.Colors[index]) {
      // Any one of these accepts the colour. The empty list comes first because without colours
      // read from the library nothing can be called unknown.
      if (colors.empty() || IsDirectColor(*color) || colors.contains(*color) ||
          (catalogue && OffersColor(catalogue->File, *color)))
        continue;
      unknownColors.push_back(std::to_string(*color) + " (" + ColorOption(slot, *color) + ")");
    }
  }
  std::string faults;
  if (!missingParts.empty())
    faults = "the LDraw library " + LibraryFolderName(library) + " has no part file " + Listed(missingParts);
  if (!unknownColors.empty())
    faults += std::string(faults.empty() ? "" : ", and ") + "neither the library's LDConfig.ldr nor the catalogue" +
              (catalogue ? " " + catalogue->Path : std::string()) + " defines the colour " + Listed(unknownColors) +
              ", and it is no direct colour (0x2RRGGBB)";
  // Counted over both lists: one missing part and one unknown colour make two faults and take the
  // plural ending.
  const bool one = missingParts.size() + unknownColors.size() == 1;
  if (!faults.empty()) faults += one ? std::string(kAllowOne) : std::string(kAllowMany);
  if (!faults.empty()) throw Error(faults);
}

}  // namespace pawnsmith::app
