// What a change of a part, colour or angle does to the figure, its text and the preview.
#include <initializer_list>

#include "config/IntegerText.h"
#include "config/PlacementInstructions.h"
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

void TfrmMinifig::ReloadSlot(int slot) {
  LoadSlotPreview(DATMinifig1.Slot(slot), *rows_[static_cast<std::size_t>(slot)].Preview);
}

void TfrmMinifig::EmptySlotPreview(int slot) {
  rows_[static_cast<std::size_t>(slot)].Preview->Polygons().Clear();
}

void TfrmMinifig::ApplySlotPart(const std::optional<std::string>& fileName, int slot) {
  const IniFile& ini = configuration_.MiniPartIni;
  switch (slot) {
    case SlotHatAccessory:
      if (fileName) {
        DATMinifig1.PlaceHeadgearAccessory(*fileName, AccessoryInstruction(ini, *fileName), 0,
                                           HeadgearAttachment(ini, DATMinifig1.Slot(SlotHat).SubPart()));
        ReloadSlot(slot);
      } else {
        EmptySlotPreview(slot);
        DATMinifig1.Slot(slot).SetSubPart("");
      }
      break;
    case SlotHat:
      ApplyHeadgear(fileName);
      break;
    case SlotNeckwear:
      if (fileName) {
        DATMinifig1.PlaceNeckwear(*fileName, NeckwearInstruction(ini, *fileName));
        ReloadSlot(slot);
      } else {
        DATMinifig1.Slot(slot).SetSubPart("");
        EmptySlotPreview(slot);
      }
      break;
    case SlotLeftTool:
    case SlotRightTool:
      if (fileName) {
        DATMinifig1.PlaceTool(*fileName, slot == SlotLeftTool ? 'l' : 'r', 0,
                              ToolInstruction(ini, *fileName));
        ReloadSlot(slot);
      } else {
        DATMinifig1.Slot(slot).SetSubPart("");
        EmptySlotPreview(slot);
      }
      break;
    case SlotHead:
    case SlotTorso:
    case SlotHips:
    case SlotLeftLeg:
    case SlotLeftFootwear:
    case SlotRightLeg:
    case SlotRightFootwear:
      DATMinifig1.Slot(slot).SetSubPart(fileName.value_or(""));
      ReloadSlot(slot);
      break;
    default:
      break;
  }
  UpdateModelView();
}

void TfrmMinifig::ApplyHeadgear(const std::optional<std::string>& fileName) {
  if (!fileName) {
    EmptySlotPreview(SlotHat);
    DATMinifig1.Slot(SlotHat).SetSubPart("");
    return;
  }
  DATMinifig1.Slot(SlotHat).SetSubPart(*fileName);
  ReloadSlot(SlotHat);
  // A new headgear takes its own accessories, or none: the old accessory goes in any case.
  const auto accessories =
      AccessoryBoxItems(catalogue_, HeadgearEntry(configuration_.MiniPartIni, *fileName));
  cboHatAcc().ClearItems();
  const bool carries = accessories.has_value();
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &cboHatAcc(), &cboHatAccC(), &udHatAcc(), &txtHatAcc()})
    control->SetEnabled(carries);
  EmptySlotPreview(SlotHatAccessory);
  DATMinifig1.Slot(SlotHatAccessory).SetSubPart("");
  SetBoxItems(cboHatAcc(), carries ? *accessories : std::vector<std::string>{kNoneEntry});
}

void TfrmMinifig::ApplySlotColor(std::int32_t color, int slot) {
  if (slot < 0 || slot >= FigureSlotCount) return;
  DATMinifig1.Slot(slot).Color = color;
  RecolorSlotPreview(color, *rows_[static_cast<std::size_t>(slot)].Preview);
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

PoseAngles TfrmMinifig::ReadAngles() const {
  auto angle = [&](int slot) { return static_cast<float>(rows_[static_cast<std::size_t>(slot)].AngleBox->Value()); };
  // The figure turns the other way round from the boxes, except for the left hand and tool.
  PoseAngles a;
  a.HatAccAngle = -angle(SlotHatAccessory);
  a.HatAngle = -angle(SlotHat);
  a.HeadAngle = -angle(SlotHead);
  a.LArmAngle = -angle(SlotLeftArm);
  a.LHandAngle = angle(SlotLeftHand);
  a.LToolAngle = angle(SlotLeftTool);
  a.RArmAngle = -angle(SlotRightArm);
  a.RHandAngle = -angle(SlotRightHand);
  a.RToolAngle = -angle(SlotRightTool);
  a.HipsAngle = -angle(SlotHips);
  a.LLegAngle = -angle(SlotLeftLeg);
  a.RLegAngle = -angle(SlotRightLeg);
  a.LFootAngle = -angle(SlotLeftFootwear);
  a.RFootAngle = -angle(SlotRightFootwear);
  return a;
}

void TfrmMinifig::UpdateModelView() {
  DATMinifig1.GenerateFigure(FigureText, ReadAngles());
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    PlaceSlotPreview(DATMinifig1.Slot(slot), *rows_[static_cast<std::size_t>(slot)].Preview);
}

void TfrmMinifig::btnCreateClick(ui::Control&) {
  DATMinifig1.GenerateFigure(FigureText, ReadAngles());
  SetModalResult(ui::ModalResult::OK);
}

}  // namespace pawnsmith
