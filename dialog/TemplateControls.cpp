// The template row: its controls and what its buttons do.
#include "dialog/TemplateControls.h"

#include <array>
#include <initializer_list>

#include "config/DecimalInteger.h"
#include "dialog/MinifigWindow.h"
#include "dialog/SlotControls.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/MovedParts.h"

namespace pawnsmith {

namespace {

constexpr int kLabelLeft = 8;
constexpr int kLabelWidth = 60;
constexpr int kLabelDrop = 4;  // the label's text on the line of the combo box's text
constexpr int kListLeft = 72;
constexpr int kListWidth = 292;
constexpr int kButtonWidth = 76;
constexpr std::array kButtonLefts{372, 452, 532, 612};
constexpr std::array kArmAndHandSlots{SlotLeftArm, SlotLeftHand, SlotRightArm, SlotRightHand};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string WithoutExtension(const std::string& part) {
  const std::size_t dot = part.rfind('.');
  return dot == std::string::npos ? part : part.substr(0, dot);
}

}  // namespace

TemplateRow::TemplateRow(TfrmMinifig& form)
    : lblTemplate(form.Add<ui::Label>("lblTemplate")),
      cboTemplate(form.Add<ui::ComboBox>("cboTemplate", ui::ComboStyle::DropDownList)),
      btnTemplateLoad(form.Add<ui::Button>("btnTemplateLoad")),
      btnTemplateSave(form.Add<ui::Button>("btnTemplateSave")),
      btnTemplateRename(form.Add<ui::Button>("btnTemplateRename")),
      btnTemplateDelete(form.Add<ui::Button>("btnTemplateDelete")),
      form_(form) {
  LayOut();
  cboTemplate.OnChange = [this](ui::Control&) { UpdateButtons(); };
  btnTemplateLoad.OnClick = [this](ui::Control&) { LoadClick(); };
  btnTemplateSave.OnClick = [this](ui::Control&) { SaveClick(); };
  btnTemplateRename.OnClick = [this](ui::Control&) { RenameClick(); };
  btnTemplateDelete.OnClick = [this](ui::Control&) { DeleteClick(); };
}

void TemplateRow::LayOut() {
  lblTemplate.SetCaption("Template");
  lblTemplate.SetBounds(kLabelLeft, kTemplateRowTop + kLabelDrop, kLabelWidth, kLabelHeight);
  cboTemplate.SetBounds(kListLeft, kTemplateRowTop, kListWidth, kControlHeight);
  // "Delete" takes its "t": the "l" is "Load"'s.
  const std::array<std::pair<ui::Button*, const char*>, 4> buttons{
      {{&btnTemplateLoad, "&Load"}, {&btnTemplateSave, "&Save..."},
       {&btnTemplateRename, "Rena&me..."}, {&btnTemplateDelete, "Dele&te"}}};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i].first->SetCaption(buttons[i].second);
    buttons[i].first->SetBounds(kButtonLefts[i], kTemplateRowTop, kButtonWidth, kControlHeight);
  }
  UpdateButtons();
}

void TemplateRow::Load() {
  store_.reset();
  UpdateButtons();
  const Configuration& settings = form_.Settings();
  const std::string user =
      settings.UserMiniPartPath.empty() ? "" : TemplatesPathBeside(settings.UserMiniPartPath);
  store_ = TemplateStore::Load(user, TemplatesPathBeside(settings.HostMiniPartPath));
  FillList("");
}

void TemplateRow::FillList(const std::string& selected) {
  cboTemplate.SetItems(store_ ? store_->Names() : std::vector<std::string>{});
  int index = -1;
  for (int i = 0; i < cboTemplate.ItemCount(); ++i)
    if (EqualsNoCase(cboTemplate.Item(i), selected)) index = i;
  cboTemplate.SetItemIndex(index);
  UpdateButtons();
}

std::optional<std::string> TemplateRow::SelectedName() const {
  if (cboTemplate.ItemIndex() < 0) return std::nullopt;
  return cboTemplate.Item(cboTemplate.ItemIndex());
}

void TemplateRow::UpdateButtons() {
  const std::optional<std::string> name = SelectedName();
  const bool usersOwn = store_ && name && !store_->IsShipped(*name);
  btnTemplateLoad.SetEnabled(store_ && name);
  btnTemplateSave.SetEnabled(store_.has_value());
  btnTemplateRename.SetEnabled(usersOwn);
  btnTemplateDelete.SetEnabled(usersOwn);
}

void TemplateRow::LoadClick() {
  const std::optional<std::string> name = SelectedName();
  if (!store_ || !name) return;
  ShowChoices(store_->Find(*name), *name);
}

void TemplateRow::SaveClick() {
  if (!store_) return;
  const std::optional<std::string> selected = SelectedName();
  const std::string preset = selected && !store_->IsShipped(*selected) ? *selected : "";
  const std::optional<std::string> name =
      form_.App().AskText("Save the figure as the template named:", preset);
  if (!name) return;
  if (store_->Has(*name) && !store_->IsShipped(*name) &&
      !form_.App().AskYesNo("Replace the template " + Quoted(*name) + " with this figure?"))
    return;
  store_->Save(*name, EditorChoices(form_.Editor));
  FillList(*name);
}

void TemplateRow::RenameClick() {
  const std::optional<std::string> name = SelectedName();
  if (!store_ || !name) return;
  const std::optional<std::string> newName =
      form_.App().AskText("Rename the template " + Quoted(*name) + " to:", *name);
  if (!newName || *newName == *name) return;
  if (!EqualsNoCase(*newName, *name) && store_->Has(*newName) && !store_->IsShipped(*newName)) {
    if (!form_.App().AskYesNo("Replace the template " + Quoted(*newName) + " with " + Quoted(*name) + "?"))
      return;
    store_->Delete(*newName);
  }
  store_->Rename(*name, *newName);
  FillList(*newName);
}

void TemplateRow::DeleteClick() {
  const std::optional<std::string> name = SelectedName();
  if (!store_ || !name) return;
  if (!form_.App().AskYesNo("Delete the template " + Quoted(*name) + "?")) return;
  store_->Delete(*name);
  FillList("");
}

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
