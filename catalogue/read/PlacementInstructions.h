#pragma once
// The placement instructions of attachments as MiniPart.ini keeps them, looked up by the
// part's file name (without regard to case) when a part is chosen.
#include <string>
#include <string_view>

#include "config/IniFile.h"

namespace pawnsmith {

// "Tools": the tool's instruction, for either hand; empty when missing.
std::string ToolInstruction(const IniFile& miniPart, std::string_view toolFile);
// "Necks": the neckwear's instruction; empty when missing.
std::string NeckwearInstruction(const IniFile& miniPart, std::string_view neckwearFile);
// "Hat Accessories": the accessory's family letter and instruction; empty when missing.
std::string AccessoryInstruction(const IniFile& miniPart, std::string_view accessoryFile);
// "Hats" as the accessory's placement reads it: the headgear's string; empty when missing.
std::string HeadgearAttachment(const IniFile& miniPart, std::string_view headgearFile);
// "Hats" as choosing a headgear reads it: "Y" (carries no accessory) when missing.
std::string HeadgearEntry(const IniFile& miniPart, std::string_view headgearFile);

}  // namespace pawnsmith
