/*
 * Replaces a box's entries first and sets its selection or text second, because new entries leave
 * nothing selected and would undo an earlier choice.
 */
#include "dialog/BoxFilling.h"

namespace pawnsmith {

void SetBoxItems(ui::ComboBox& box, const std::vector<std::string>& items) {
  box.SetItems(items);
}

void FillPartBox(ui::ComboBox& box, const PartBox& part) {
  SetBoxItems(box, part.Items);
  box.SetItemIndex(part.Selected);
}

void FillColorBox(ui::ComboBox& box, const ColorBox& colors) {
  SetBoxItems(box, colors.Items);
  if (colors.Selected >= 0)
    box.SetItemIndex(colors.Selected);
  else
    box.SetText(colors.Text);
}

}  // namespace pawnsmith
