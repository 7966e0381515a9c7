// The template row: its controls and what its buttons do.
#include "dialog/TemplateControls.h"

#include <array>

#include "base/Errors.h"
#include "dialog/MinifigWindow.h"
#include "dialog/SlotControls.h"

namespace pawnsmith {

namespace {

constexpr int kLabelLeft = 8;
constexpr int kLabelWidth = 60;
constexpr int kLabelDrop = 4;  // the label's text on the line of the combo box's text
constexpr int kListLeft = 72;
constexpr int kButtonWidth = 76;
// The buttons end where the dialog's column of buttons does, as the strip's other rows.
constexpr std::array kButtonLefts{469, 549, 629, 709};
// The list takes what is left between its own left edge and the first button, less a gap of 8: 469
// - 8 - 72 = 389, so it ends at 461.
constexpr int kListWidth = kButtonLefts[0] - 8 - kListLeft;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Shared by Load and SaveClick, so that both refuse in the same words. Call it only when
// UserFileFault() is not empty, since that text opens the message.
std::string UserFileLeftOut(const TemplateStore& store) {
  return store.UserFileFault() +
         "\n\nThe shipped templates can be loaded; your own are left out, and nothing is saved, "
         "until the file is mended.";
}

}  // namespace

// The handlers capture this, so the row must stay at its address for as long as the controls can
// call them. A new choice in the box only updates the buttons; the figure changes when "Load" is
// clicked.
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
  // Captions and kButtonLefts are paired by index, so both must keep the same order. Each button
  // is 76 wide on a step of 80, which leaves 4 between neighbours.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i].first->SetCaption(buttons[i].second);
    buttons[i].first->SetBounds(kButtonLefts[i], kTemplateRowTop, kButtonWidth, kControlHeight);
  }
  // No store exists yet, so all four buttons start disabled until Load has run.
  UpdateButtons();
}

void TemplateRow::Load() {
  // Dropped first, so that if TemplateStore::Load throws, the row has no store and its buttons
  // stay off instead of working on the templates of an earlier load.
  store_.reset();
  UpdateButtons();
  const Configuration& settings = form_.Settings();
  const std::string user =
      settings.UserMiniPartPath.empty() ? "" : TemplatesPathBeside(settings.UserMiniPartPath);
  // The user's file lies in the user's settings folder, which a first save makes.
  store_ = TemplateStore::Load(user, TemplatesPathBeside(settings.HostMiniPartPath), UserFolder::Settings);
  // Filled before the throw below, because an error raised first would leave the box without the
  // templates that the store did read.
  FillList("");
  if (!store_->UserFileFault().empty()) throw Error(UserFileLeftOut(*store_));
}

// Selects the entry that equals the given name regardless of case; without a match the index stays
// -1 and nothing is selected. UpdateButtons is called here directly, so the buttons do not depend
// on SetItemIndex raising OnChange.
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
  // Renaming and deleting need a selected template that is not shipped, whereas loading takes any
  // selected one. Saving needs only the store, and so stays enabled with a damaged user file,
  // where SaveClick gives the reason.
  const bool usersOwn = store_ && name && !store_->IsShipped(*name);
  btnTemplateLoad.SetEnabled(store_ && name);
  btnTemplateSave.SetEnabled(store_.has_value());
  btnTemplateRename.SetEnabled(usersOwn);
  btnTemplateDelete.SetEnabled(usersOwn);
}

void TemplateRow::LoadClick() {
  const std::optional<std::string> name = SelectedName();
  if (!store_ || !name) return;
  // Loaded as a figure of the document is: a part that a list lacks is added to it, marked. A
  // template changes the figure, not where it stands.
  FigureChoices choices = store_->Find(*name);
  choices.Placement = form_.Editor.Placement();
  form_.ShowChoices(choices, kFromTemplateMark);
}

void TemplateRow::SaveClick() {
  if (!store_) return;
  // Said before a name is asked for: nothing can be saved into a damaged file.
  if (!store_->UserFileFault().empty()) throw Error(UserFileLeftOut(*store_));
  const std::optional<std::string> selected = SelectedName();
  // Only a template of the user's own is proposed as the name to save under; with a shipped one
  // selected the question starts blank.
  const std::string preset = selected && !store_->IsShipped(*selected) ? *selected : "";
  const std::optional<std::string> name =
      form_.App().AskText("Save the figure as the template named:", preset);
  if (!name) return;
  // The question is asked only where a user's template would be replaced. A shipped template's
  // name goes on to Save without it.
  if (store_->Has(*name) && !store_->IsShipped(*name) &&
      !form_.App().AskYesNo("Replace the template " + Quoted(*name) + " with this figure?"))
    return;
  store_->Save(*name, form_.CurrentChoices());
  FillList(*name);
}

void TemplateRow::RenameClick() {
  const std::optional<std::string> name = SelectedName();
  if (!store_ || !name) return;
  const std::optional<std::string> newName =
      form_.App().AskText("Rename the template " + Quoted(*name) + " to:", *name);
  if (!newName || *newName == *name) return;
  // A change of case alone, such as "Knight" to "knight", skips this block, whose Delete could
  // otherwise remove the very template being renamed.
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
  // Nothing is selected after a deletion, so "Load", "Rename..." and "Delete" are off until the
  // user picks again.
  FillList("");
}

}  // namespace pawnsmith
