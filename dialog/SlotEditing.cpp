// What a change of a part, colour or angle does to the figure, its text and the preview.
#include <initializer_list>

#include "base/DecimalInteger.h"
#include "catalogue/read/PlacementInstructions.h"
#include "dialog/AngleStep.h"
#include "dialog/BoxFilling.h"
#include "dialog/MinifigWindow.h"

namespace pawnsmith {

int TfrmMinifig::RowOfPartList(const ui::Control& sender) const {
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (rows_[static_cast<std::size_t>(slot)].PartList == &sender) return slot;
  return -1;
}

int TfrmMinifig::RowOfColorBox(const ui::Control& sender) const {
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (rows_[static_cast<std::size_t>(slot)].ColorBox == &sender) return slot;
  return -1;
}

void TfrmMinifig::PartComboBoxChange(ui::Control& sender) {
  if (RowOfPartList(sender) < 0) return;
  const auto& box = static_cast<ui::ComboBox&>(sender);
  if (box.ItemIndex() < 0) return;
  // The entry's own file name, also where another entry carries the same description.
  ApplySlotPart(PartEntryFileName(box.Item(box.ItemIndex())), box.Tag());
}

void TfrmMinifig::ColorComboBoxChange(ui::Control& sender) {
  if (RowOfColorBox(sender) < 0) return;
  auto& box = static_cast<ui::ComboBox&>(sender);
  box.SetFontColor(ui::kWindowTextColor);
  std::int32_t color;
  if (box.ItemIndex() < 0) {
    const auto typed = TryParseDecimalInteger(box.Text());
    if (!typed) {
      box.SetFontColor(ui::kColorRed);
      return;
    }
    color = *typed;
  } else {
    color = ColorNumberOf(colorLists_, box.Item(box.ItemIndex()));
  }
  if (color >= 0) ApplySlotColor(color, box.Tag());
}

void TfrmMinifig::UpDownClick(ui::Control& sender, ui::StepDirection direction) {
  for (const SlotRow& row : rows_)
    if (row.Arrows == &sender) StepAngle(*row.AngleBox, direction);
}

void TfrmMinifig::AngleBoxChange(ui::Control& sender) {
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const ui::FloatEdit* box = rows_[static_cast<std::size_t>(slot)].AngleBox;
    if (box == &sender) Editor.SetAngle(slot, box->Value());
  }
  UpdateModelView();
}

// The editor has changed the slot's part: the preview shows the part the slot holds now.
void TfrmMinifig::ShowSlotPart(int slot) {
  if (DATMinifig1.Slot(slot).SubPart().empty())
    EmptySlotPreview(slot);
  else
    ReloadSlot(slot);
}

void TfrmMinifig::ShowArmSetParts() {
  // The pose puts the arm variant's parts into the slots that hold a standard arm or hand, and
  // a chosen arm or hand moves its side to the new set: the previews show what the pose wears.
  FigureText = Editor.FigureText();
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (SlotHasStandardPart(slot)) ShowSlotPart(slot);
}

void TfrmMinifig::ReloadSlot(int slot) {
  LoadSlotPreview(DATMinifig1.Slot(slot), *rows_[static_cast<std::size_t>(slot)].Preview);
}

void TfrmMinifig::EmptySlotPreview(int slot) {
  rows_[static_cast<std::size_t>(slot)].Preview->ClearGeometry();
}

void TfrmMinifig::ApplySlotPart(const std::optional<std::string>& fileName, int slot) {
  // A part of the user's own takes the catalogue's instruction, not the one its slot held.
  if (slot >= 0 && slot < FigureSlotCount) keptInstructions_[static_cast<std::size_t>(slot)].reset();
  if (slot == SlotHat) keptInstructions_[SlotHatAccessory].reset();
  Editor.ChoosePart(slot, fileName);
  if (slot == SlotHat && fileName) OfferAccessories(*fileName);
  if (SlotHasStandardPart(slot)) ShowArmSetParts();
  UpdateModelView();
  ShowSelectedPicture(slot);
}

void TfrmMinifig::ShowSelectedPicture(int slot) {
  if (slot < 0 || slot >= FigureSlotCount) return;
  if (ui::ComboBox* box = rows_[static_cast<std::size_t>(slot)].PartList) thumbnails_->ShowSelected(*box);
}

void TfrmMinifig::OfferAccessories(const std::string& headgearFile) {
  // A new headgear takes its own accessories, or none (the editor has taken the old one off).
  const auto accessories =
      AccessoryBoxItems(catalogue_, HeadgearEntry(configuration_.MiniPartIni, headgearFile));
  cboHatAcc().ClearItems();
  const bool carries = accessories.has_value();
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &cboHatAcc(), &cboHatAccC(), &udHatAcc(), &txtHatAcc()})
    control->SetEnabled(carries);
  SetBoxItems(cboHatAcc(), carries ? *accessories : std::vector<std::string>{kNoneEntry});
}

void TfrmMinifig::ApplySlotColor(std::int32_t color, int slot) {
  if (slot < 0 || slot >= FigureSlotCount) return;
  Editor.SetColor(slot, color);
  RecolorSlotPreview(color, *rows_[static_cast<std::size_t>(slot)].Preview);
  // The closed box shows the part in its new colour at once.
  ShowSelectedPicture(slot);
}

void TfrmMinifig::StepAngle(ui::FloatEdit& angleBox, ui::StepDirection direction) {
  const int selected = cboIncrement.ItemIndex();
  long double step = selected >= 0 && selected < static_cast<int>(kAngleIncrements.size())
                         ? kAngleIncrements[static_cast<std::size_t>(selected)].Step
                         : kAngleIncrements.front().Step;
  if (direction == ui::StepDirection::Down) step = -step;
  // The box's change of text recomputes the figure.
  angleBox.SetValue(SteppedAngle(angleBox.Value(), step));
}

void TfrmMinifig::UpdateModelView() {
  FigureText = Editor.FigureText();
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    PlaceSlotPreview(DATMinifig1.Slot(slot), *rows_[static_cast<std::size_t>(slot)].Preview);
  // The figure as posed now fills the view.
  FramePreview();
}

void TfrmMinifig::btnCreateClick(ui::Control&) {
  FigureText = Editor.FigureText();
  // A submodel name that cannot be used throws here: the dialog stays open as it was.
  createdDocument_ = SubmodelDocument();
  SetModalResult(ui::ModalResult::OK);
}

}  // namespace pawnsmith
