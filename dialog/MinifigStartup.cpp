// The dialog's start-up, step by step, and its end.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "catalogue/read/WornParts.h"
#include "preview/ColorMaterials.h"
#include "preview/ColorSwatch.h"
#include "dialog/BoxFilling.h"
#include "dialog/MinifigWindow.h"
#include "ldraw/LDrawBaseFolder.h"

namespace pawnsmith {

// Each step runs under the framework's guard; an error ends the start-up at its step, and the
// dialog opens as far as it got. The live model file is the exception: the file serves only
// the outside viewers, so failing to write it (a read-only library, no MODELS folder) must
// not cost the user the preview.
void TfrmMinifig::FormCreate() {
  const bool configured = Guard([&] {
    ReadSettings();
    RestoreSize();
    FillPartLists();
    FillColorLists();
    ApplyConfiguredState();
  });
  if (!configuration_.MiniPartFound && !configuration_.HostMiniPartPath.empty()) Guard([&] { ReportMissingCatalogue(); });
  if (!configured) return;
  if (!LDrawBaseFolder().empty()) {
    Guard([&] { WriteLiveModel(); });
    // On its own: a damaged Templates.ini is said and costs nothing but the template row.
    Guard([&] { templateRow_->Load(); });
  } else {
    EnterWarningState();
  }
  Guard([&] {
    LoadStartPreviews();
    UpdateModelView();
    ShowBackgroundColor();
  });
}

void TfrmMinifig::FormDestroy() {
  // Nothing is written back but the dialog's size: the configuration files stay as they are,
  // and the live model file stays for the viewers that may still watch it.
  DATModel1.Clear();
  previewFiles_.Clear();
  partPreview_.Release();
  configuration_ = Configuration();
  colorLists_ = ColorLists();
  catalogue_ = PartCatalogue();
  KeepSize();
}

void TfrmMinifig::RestoreSize() {
  sizePath_ = DialogSizePath(configuration_.UserMiniPartPath);
  restoredSize_ = ReadDialogSize(sizePath_);
  if (!restoredSize_) return;
  SetClientSize(std::max(restoredSize_->Width, MinClientWidth()), std::max(restoredSize_->Height, MinClientHeight()));
  LayOutPreview();
}

void TfrmMinifig::KeepSize() {
  const ClientSize now{ClientWidth(), ClientHeight()};
  const ClientSize kept = restoredSize_.value_or(ClientSize{MinClientWidth(), MinClientHeight()});
  if (sizePath_.empty() || now == kept) return;
  SaveDialogSize(sizePath_, now);
}

void TfrmMinifig::ReadSettings() {
  configuration_ = ReadConfiguration(sources_(&messages_));
}

void TfrmMinifig::FillPartLists() {
  const std::string& folder = LDrawBaseFolder();
  catalogue_ = LoadPartLists(configuration_.MiniPartIni, folder);
  // The boxes show what the figure wears; where a box cannot, the figure wears what it shows.
  const auto held = [&](int slot) { return DATMinifig1.Slot(slot).SubPart(); };
  for (const SlotPart& retake : SelectWornParts(catalogue_, folder, held))
    Editor.ChoosePart(retake.Slot, retake.Part);
  for (const PartBox& box : catalogue_.Boxes) {
    SlotRow& row = rows_[static_cast<std::size_t>(box.Slot)];
    if (row.PartList) FillPartBox(*row.PartList, box);
  }
}

void TfrmMinifig::FillColorLists() {
  SlotColors colors{};
  for (int slot = 0; slot < FigureSlotCount; ++slot) colors[slot] = DATMinifig1.Slot(slot).Color;
  // A colour default that is not a number stops the step, but the boxes still get their
  // entries and the slots handled before it keep their new colours.
  auto apply = [&] {
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      Editor.SetColor(slot, colors[slot]);
      FillColorBox(*rows_[static_cast<std::size_t>(slot)].ColorBox, colorLists_.Boxes[slot]);
    }
  };
  try {
    LoadColorLists(configuration_.MiniPartIni, colorLists_, colors);
    // After the colour table, so that a colour default that stops the step leaves no material.
    // They do not depend on the file: a second filling (a catalogue written later) keeps them.
    if (!materialsMade_) {
      CreateColorMaterials(GLMaterialLibrary1);
      libraryColors_ = ReadLibraryColors(LDrawBaseFolder());
      ApplyLibraryColors(GLMaterialLibrary1, libraryColors_);
      materialsMade_ = true;
    }
  } catch (...) {
    apply();
    throw;
  }
  apply();
  ShowColorSwatches();
}

void TfrmMinifig::ShowColorSwatches() {
  // The boxes mostly share their entries: each entry's colour is looked up once.
  std::unordered_map<std::string, std::optional<ui::Thumbnail>> swatches;
  const auto swatchOf = [&](const std::string& entry) -> const std::optional<ui::Thumbnail>& {
    auto [at, added] = swatches.try_emplace(entry);
    if (!added) return at->second;
    try {
      const std::int32_t color = ColorNumberOf(colorLists_, entry);
      if (const scene::Material* material = GLMaterialLibrary1.Find(ColorMaterialFor(GLMaterialLibrary1, color)))
        at->second = ColorSwatch(*material);
    } catch (const EConvertError&) {
      // An entry without a number names no colour and shows none.
    }
    return at->second;
  };
  for (const SlotRow& row : rows_) {
    ui::ComboBox& box = *row.ColorBox;
    box.SetPictureSize(kSwatchWidth, kSwatchHeight);
    for (const std::string& entry : box.Items())
      if (const auto& swatch = swatchOf(entry)) box.SetItemPicture(entry, *swatch);
  }
}

void TfrmMinifig::ApplyConfiguredState() {
  if (configuration_.L3LabDir.empty()) btnL3Lab.SetEnabled(false);
  if (configuration_.LDViewDir.empty()) btnLDView.SetEnabled(false);
}

void TfrmMinifig::EnterWarningState() {
  btnCreate.SetVisible(false);
  btnL3Lab.SetVisible(false);
  btnLDView.SetVisible(false);
  lblLdrawWarning.SetBounds(0, 0, ClientWidth(), kBodyBandTop + kBodyBandHeight);
  lblLdrawWarning.SetFontSize(20);
  lblLdrawWarning.SetCaption(kLDrawWarningText);
  lblLdrawWarning.SetVisible(true);
  BringToFront(lblLdrawWarning);
  HideFigureStrip();
}

void TfrmMinifig::LoadStartPreviews() {
  // The slots that hold a part from the start; the others stay empty until one is chosen.
  for (const int slot : {SlotHips, SlotTorso, SlotLeftLeg, SlotRightLeg, SlotHead, SlotRightArm,
                         SlotLeftArm, SlotRightHand, SlotLeftHand})
    LoadSlotPreview(DATMinifig1.Slot(slot), *rows_[static_cast<std::size_t>(slot)].Preview);
}

void TfrmMinifig::ShowBackgroundColor() {
  GLSceneViewer1.SetBackgroundColor(
      static_cast<ui::ColorRef>(ReadBackgroundColor(configuration_.MiniPartIni)));
}

}  // namespace pawnsmith
