#pragma once
// MiniPart.ini applied to a figure outside the dialog: the slot colours it starts with, from
// a configuration file named on the command line.
#include <string>

#include "catalogue/read/ColorLists.h"
#include "config/IniFile.h"
#include "figure/DATMinifig.h"

namespace pawnsmith::app {

SlotColors FigureSlotColors(const TDATMinifig& figure);

// A configuration file named on the command line: unlike the dialog's own MiniPart.ini, a
// missing file is an error (EInOutError naming it), since it is most likely a typing error.
IniFile ReadNamedConfiguration(const std::string& path);

// Applies "Color Defaults" to the colours; a value that is not a number throws EConvertError
// naming the key and the file, which the conversion error alone does not.
void ApplyColorDefaultsFrom(const IniFile& miniPart, const std::string& path, SlotColors& colors);

}  // namespace pawnsmith::app
