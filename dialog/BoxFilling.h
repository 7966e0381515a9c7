#pragma once
// Puts the catalogue's and the colour table's plain data into the dialog's boxes. Filling and
// selecting in code raises no change event, so the figure is not touched.
#include <string>
#include <vector>

#include "catalogue/read/ColorLists.h"
#include "catalogue/read/PartCatalogue.h"
#include "toolkit/ui/ComboBox.h"

namespace pawnsmith {

// Replaces the box's entries by items, in their order; no entry is selected afterwards.
void SetBoxItems(ui::ComboBox& box, const std::vector<std::string>& items);
void FillPartBox(ui::ComboBox& box, const PartBox& part);
// The entries, and the selection or (with none) the text the colour table gives the box.
void FillColorBox(ui::ComboBox& box, const ColorBox& colors);

}  // namespace pawnsmith
