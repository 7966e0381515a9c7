#include "app/FigureConfiguration.h"

#include "config/FileText.h"
#include "ldraw/DATSubPart.h"

namespace pawnsmith::app {

SlotColors FigureSlotColors(const TDATMinifig& figure) {
  SlotColors colors{};
  for (int slot = 0; slot < FigureSlotCount; ++slot) colors[slot] = figure.Slot(slot).Color;
  return colors;
}

void ApplySlotColors(TDATMinifig& figure, const SlotColors& colors) {
  for (int slot = 0; slot < FigureSlotCount; ++slot) figure.Slot(slot).Color = colors[slot];
}

IniFile ReadNamedConfiguration(const std::string& path) {
  return IniFile::FromText(ReadExistingFile(path));
}

std::string PartKey(std::string_view fileName) {
  TDATSubPart reference;
  reference.SetSubPart(fileName);
  return reference.SubPart();
}

}  // namespace pawnsmith::app
