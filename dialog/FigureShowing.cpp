// A whole figure into the editor and every box at once (a figure of the document, a random
// one), and the boxes read back as the choices that make the figure.
#include <initializer_list>
#include <string>

#include "base/Errors.h"
#include "catalogue/generate/PartHeader.h"
#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "dialog/MinifigWindow.h"
#include "figure/SlotTable.h"
#include "ldraw/PartFileName.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/MovedParts.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

// The title the library's file gives the part ("Minifig Torso ..."), or its name without one.
std::string LibraryTitle(const std::string& part, const std::string& name) {
  try {
    const auto paths = ReferenceSearchPaths("", part);
    if (const auto text = files::ReadFileIfExists(paths[1])) {
      std::string title = catalogue::ReadPartHeader(*text).Title;
      if (!title.empty()) return title;
    }
  } catch (const std::exception&) {
    // An unreadable file only costs the entry its description.
  }
  return name;
}

}  // namespace

FigureChoices TfrmMinifig::CurrentChoices() const {
  FigureChoices choices;
  choices.OldParts = Editor.OldParts();
  choices.Placement = Editor.Placement();
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    const TDATSubPart& element = DATMinifig1.Slot(slot);
    if (SlotHoldsPart(element)) choices.Parts[index] = element.FullFileName();
    choices.Colors[index] = element.Color;
    // Text that does not read as an angle counts 0, as the box gives it to the figure.
    if (const ui::FloatEdit* box = rows_[index].AngleBox)
      choices.Angles[index] = ParseAngleUnits(box->Text()).value_or(0);
    choices.Instructions[index] = keptInstructions_[index];
  }
  return choices;
}

void TfrmMinifig::ShowChoices(const FigureChoices& choices, std::string_view addedMark) {
  ApplyChoices(Editor, choices);
  // The instructions placed these parts; parts the user picks later take the catalogue's.
  for (int slot = 0; slot < FigureSlotCount; ++slot) Editor.SetInstruction(slot, std::nullopt);
  keptInstructions_ = choices.Instructions;
  ShowArmSetParts();

  const auto enableAccessoryRow = [&](bool enabled) {
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &cboHatAcc(), &cboHatAccC(), &udHatAcc(), &txtHatAcc()})
      control->SetEnabled(enabled);
  };
  const std::string& hat = choices.Parts[SlotHat];
  ShowPartInBox(SlotHat, hat, addedMark);
  if (!hat.empty()) {
    OfferAccessories(std::string(PartKey(hat)));
  } else {
    cboHatAcc().ClearItems();
    enableAccessoryRow(false);
  }
  const std::string& accessory = choices.Parts[SlotHatAccessory];
  if (!accessory.empty()) {
    // The figure wears it, whatever its headgear offers: the row shows it and can change it.
    ShowPartInBox(SlotHatAccessory, accessory, addedMark);
    enableAccessoryRow(true);
  }
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (slot != SlotHat && slot != SlotHatAccessory) ShowPartInBox(slot, choices.Parts[index], addedMark);
    ShowColorInBox(slot, choices.Colors[index]);
    RecolorSlotPreview(choices.Colors[index], *rows_[index].Preview);
    // A box that reads the same angle keeps its text (an empty box stays empty for 0).
    ui::FloatEdit* box = rows_[index].AngleBox;
    if (box && ParseAngleUnits(box->Text()).value_or(0) != choices.Angles[index])
      box->SetText(AngleText(choices.Angles[index]));
  }
  UpdateModelView();
  for (int slot = 0; slot < FigureSlotCount; ++slot) ShowSelectedPicture(slot);
}

// The figure's place and the torso's description, as its part list names it: "Lines 12-27: ",
// for a figure in a section of several "NAME, lines 12-27: ", for a whole section "NAME: ".
std::string TfrmMinifig::FigureEntry(const RecognisedFigure& figure) const {
  const std::string& torso = figure.Choices.Parts[SlotTorso];
  std::string name;
  if (const PartBox* box = catalogue_.BoxForSlot(SlotTorso); box && !torso.empty()) {
    for (const std::string& item : box->Items) {
      const auto file = PartEntryFileName(item);
      if (name.empty() && file && EqualsNoCase(*file, PartKey(torso))) name = PartEntryDescription(item);
    }
  }
  if (name.empty()) name = torso.empty() ? "no torso" : LibraryTitle(torso, std::string(PartKey(torso)));
  if (figure.WholeSection) return figure.Section + ": " + name;
  const std::string lines = std::to_string(figure.FirstLine) + "-" + std::to_string(figure.LastLine) + ": ";
  if (!figure.Section.empty()) return figure.Section + ", lines " + lines + name;
  return "Lines " + lines + name;
}

void TfrmMinifig::ShowPartInBox(int slot, const std::string& part, std::string_view addedMark) {
  ui::ComboBox* box = rows_[static_cast<std::size_t>(slot)].PartList;
  if (!box) return;
  if (part.empty()) {
    box->SetItemIndex(box->IndexOf(kNoneEntry));
    return;
  }
  const std::string name(PartKey(part));
  // A renumbered part ("~Moved to" stub, 970 -> 3815) shows as the entry it leads to, as the
  // boxes show a new figure's; the figure keeps wearing the number its lines hold.
  const std::string leadsTo = FollowMovedParts(LDrawBaseFolder(), part);
  for (const std::string& wanted : {name, leadsTo}) {
    for (int i = 0; i < box->ItemCount(); ++i) {
      const auto file = PartEntryFileName(box->Item(i));
      if (file && EqualsNoCase(*file, wanted)) {
        box->SetItemIndex(i);
        return;
      }
    }
  }
  // The standard arm or hand under another of its names (976, 3819 ...) is the box's entry for it.
  if (HoldsStandardPart(slot, part)) {
    for (int i = 0; i < box->ItemCount(); ++i) {
      const auto file = PartEntryFileName(box->Item(i));
      if (file && HoldsStandardPart(slot, *file)) {
        box->SetItemIndex(i);
        return;
      }
    }
  }
  box->InsertItem(0, PartEntryText(std::string(addedMark) + LibraryTitle(part, name), name));
  box->SetItemIndex(0);
}

void TfrmMinifig::ShowColorInBox(int slot, std::int32_t color) {
  ui::ComboBox& box = *rows_[static_cast<std::size_t>(slot)].ColorBox;
  box.SetFontColor(ui::kWindowTextColor);
  for (int i = 0; i < box.ItemCount(); ++i) {
    try {
      if (ColorNumberOf(colorLists_, box.Item(i)) == color) {
        box.SetItemIndex(i);
        return;
      }
    } catch (const EConvertError&) {
      // An entry without a number names no colour; the typed number below still shows it.
    }
  }
  box.SetText(std::to_string(color));
}

}  // namespace pawnsmith
