/*
 * Each lookup reads one key, the part's file name, from a fixed section of the ini and passes
 * ReadString the fallback to use when there is no entry.
 */
#include "catalogue/read/PlacementInstructions.h"

namespace pawnsmith {

std::string ToolInstruction(const IniFile& miniPart, std::string_view toolFile) {
  return miniPart.ReadString("Tools", toolFile, "");
}

std::string NeckwearInstruction(const IniFile& miniPart, std::string_view neckwearFile) {
  return miniPart.ReadString("Necks", neckwearFile, "");
}

std::string AccessoryInstruction(const IniFile& miniPart, std::string_view accessoryFile) {
  return miniPart.ReadString("Hat Accessories", accessoryFile, "");
}

std::string HeadgearAttachment(const IniFile& miniPart, std::string_view headgearFile) {
  return miniPart.ReadString("Hats", headgearFile, "");
}

std::string HeadgearEntry(const IniFile& miniPart, std::string_view headgearFile) {
  // Same key as HeadgearAttachment; only the fallback differs, so keep both functions.
  return miniPart.ReadString("Hats", headgearFile, "Y");
}

}  // namespace pawnsmith
