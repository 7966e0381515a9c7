#include "app/FigureConfiguration.h"

#include "base/DecimalInteger.h"
#include "base/Errors.h"
#include "platform/files/Files.h"

namespace pawnsmith::app {

SlotColors FigureSlotColors(const TDATMinifig& figure) {
  SlotColors colors{};
  for (int slot = 0; slot < FigureSlotCount; ++slot) colors[slot] = figure.Slot(slot).Color;
  return colors;
}

IniFile ReadNamedConfiguration(const std::string& path) {
  return IniFile::FromText(files::ReadWholeFile(path));
}

void ApplyColorDefaultsFrom(const IniFile& miniPart, const std::string& path, SlotColors& colors) {
  try {
    ApplyColorDefaults(miniPart, colors);
  } catch (const EConvertError& error) {
    for (const ColorDefault& d : kColorDefaults) {
      if (!TryParseDecimalInteger(miniPart.ReadString("Color Defaults", d.Key, d.Fallback)))
        throw EConvertError("key \"" + std::string(d.Key) + "\" of section \"Color Defaults\" in " +
                            path + ": " + error.what());
    }
    throw;
  }
}

}  // namespace pawnsmith::app
