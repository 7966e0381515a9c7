// A template put into the dialog's boxes: each part's entry, colour and angle, as the user would
// pick them, so that boxes and figure agree.
#include <array>

#include "config/DecimalInteger.h"
#include "dialog/MinifigWindow.h"
#include "dialog/TemplateControls.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/MovedParts.h"

namespace pawnsmith {

namespace {

constexpr std::array kArmAndHandSlots{SlotLeftArm, SlotLeftHand, SlotRightArm, SlotRightHand};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string WithoutExtension(const std::string& part) {
  const std::size_t dot = part.rfind('.');
  return dot == std::string::npos ? part : part.substr(0, dot);
}

}  // namespace

bool TemplateRow::ShowPart(int slot, const std::string& part) {
  ui::ComboBox* box = form_.Row(slot).PartList;
  if (!box) return true;
  // A figure's built-in part may be a "~Moved to" stub; its box offers where the stub leads.
  const std::string offered = part.empty() ? "" : FollowMovedParts(LDrawBaseFolder(), part);
  int index = -1;
  for (int i = 0; i < box->ItemCount() && index < 0; ++i) {
    const std::optional<std::string> file = PartEntryFileName(box->Item(i));
    if (part.empty() ? !file : file && EqualsNoCase(*file, offered)) index = i;
  }
  // A box that is off (the accessory's, under a headgear that carries none) holds no part.
  if (!box->Enabled() && part.empty()) {
    form_.ApplySlotPart(std::nullopt, slot);
    return true;
  }
  const bool found = index >= 0 && box->Enabled();
  if (!found) {
    // The box's first choice: the catalogue's start entry, else "None" on top.
    const PartBox* start = form_.Catalogue().BoxForSlot(slot);
    index = slot != SlotHatAccessory && start && start->Selected >= 0 ? start->Selected : 0;
    if (index >= box->ItemCount()) return false;
  }
  box->SetItemIndex(index);
  std::optional<std::string> file = PartEntryFileName(box->Item(index));
  // The template's own name where it is a stub of the entry: the figure wears what it wore.
  if (found && file && !EqualsNoCase(*file, WithoutExtension(part))) file = part;
  form_.ApplySlotPart(file, slot);
  return found;
}

void TemplateRow::ShowColor(int slot, std::int32_t color) {
  ui::ComboBox& box = *form_.Row(slot).ColorBox;
  int index = -1;
  for (int i = 0; i < box.ItemCount() && index < 0; ++i)
    if (ColorNumberOf(form_.ColorNumbers(), box.Item(i)) == color) index = i;
  if (index >= 0)
    box.SetItemIndex(index);
  else
    box.SetText(DecimalText(color));
  form_.ApplySlotColor(color, slot);
}

void TemplateRow::ShowChoices(const FigureChoices& choices, const std::string& name) {
  FigureEditor& editor = form_.Editor;
  editor.SetOldParts(choices.OldParts);
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    editor.SetInstruction(slot, choices.Instructions[static_cast<std::size_t>(slot)]);
  std::string missing;
  for (const int slot : kChoiceOrder) {
    const std::string& part = choices.Parts[static_cast<std::size_t>(slot)];
    if (!ShowPart(slot, part))
      missing += (missing.empty() ? "" : ", ") + (part.empty() ? std::string("None") : part) + " (" +
                 form_.Row(slot).Label->Caption() + ")";
  }
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    ShowColor(slot, choices.Colors[static_cast<std::size_t>(slot)]);
    if (ui::FloatEdit* angle = form_.Row(slot).AngleBox) {
      angle->SetValue(static_cast<double>(choices.Angles[static_cast<std::size_t>(slot)]) /
                      static_cast<double>(kAngleUnitsPerDegree));
      editor.SetAngle(slot, angle->Value());
    }
  }
  form_.UpdateModelView();
  // The arms and hands follow the old or new parts, which the template may have switched.
  for (const int slot : kArmAndHandSlots)
    form_.LoadSlotPreview(form_.DATMinifig1.Slot(slot), *form_.Row(slot).Preview);
  form_.UpdateModelView();
  if (!missing.empty())
    form_.App().ShowMessage("The template " + Quoted(name) +
                                " holds parts that the lists do not offer; their boxes show their "
                                "first choice, which the figure wears instead: " + missing + ".",
                            ui::MessageKind::Information);
}

}  // namespace pawnsmith
