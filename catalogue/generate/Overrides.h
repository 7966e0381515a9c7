#pragma once
// The reviewed judgements applied over what the generator derives (catalogue/Overrides.ini,
// built into the program so that the command needs no file beside it).
#include <string_view>

#include "config/IniFile.h"

namespace pawnsmith::catalogue {

std::string_view OverridesText();
const IniFile& Overrides();

}  // namespace pawnsmith::catalogue
