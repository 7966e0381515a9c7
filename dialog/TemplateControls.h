#pragma once
// The dialog's template row: a box of the named figures (the shipped ones, then the user's) and
// "Load", "Save...", "Rename..." and "Delete". Loading fills every box from the template; saving
// keeps the figure the boxes compose. It asks for names, and asks before it replaces or deletes a
// template; the shipped templates can be loaded only.
#include <optional>
#include <string>

#include "compose/editor/FigureChoices.h"
#include "compose/templates/TemplateStore.h"
#include "dialog/SlotControls.h"
#include "toolkit/ui/Button.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/Label.h"

namespace pawnsmith {

class TfrmMinifig;

inline constexpr int kTemplateRowTop = 634 + kBodyBandHeight;

class TemplateRow {
public:
  // Adds the row's controls to the form and connects them.
  explicit TemplateRow(TfrmMinifig& form);

  // Reads the templates: the user's beside the user's MiniPart.ini, the shipped ones beside the
  // host's. A damaged user file is reported (it throws) after the shipped templates are listed:
  // they load, and "Save..." says again why nothing is saved. A shipped file that cannot be read
  // is reported and the row stays off.
  void Load();
  void LoadClick();
  void SaveClick();
  void RenameClick();
  void DeleteClick();

  ui::Label& lblTemplate;
  ui::ComboBox& cboTemplate;
  ui::Button& btnTemplateLoad;
  ui::Button& btnTemplateSave;
  ui::Button& btnTemplateRename;
  ui::Button& btnTemplateDelete;

private:
  void LayOut();
  void FillList(const std::string& selected);
  void UpdateButtons();
  std::optional<std::string> SelectedName() const;

  TfrmMinifig& form_;
  std::optional<TemplateStore> store_;
};

}  // namespace pawnsmith
