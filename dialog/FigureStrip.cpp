// The strip below the slot editing controls: a figure of the host's document to edit in place,
// and Random with one lock per slot.
#include <chrono>
#include <initializer_list>
#include <string>

#include "compose/editor/FigureInPlace.h"
#include "compose/editor/RandomFigure.h"
#include "dialog/MinifigWindow.h"
#include "dialog/SlotControls.h"
#include "figure/SlotTable.h"

namespace pawnsmith {

namespace {

constexpr const char* kNewFigureEntry = "New figure";

// Row 1: the figure and Random; row 2: the locks. Row 3 is kept for the templates.
constexpr int kFigureRowTop = 574;
constexpr int kLockRowTop = 604;
constexpr int kStripLabelLeft = 8;
constexpr int kStripLabelWidth = 60;
constexpr int kStripLabelDrop = 4;  // labels sit level with the text of the controls beside them
constexpr int kStripControlsLeft = 72;
constexpr ui::Bounds kRandomButton{672, 572, 113, 27};
// Every strip row ends where the buttons' column does.
constexpr int kStripRight = kRandomButton.Left + kRandomButton.Width;
constexpr int kStripGap = 8;
constexpr int kFigureBoxWidth = kRandomButton.Left - kStripGap - kStripControlsLeft;
constexpr int kLockHeight = 17;

std::uint64_t ClockSeed() {
  static std::uint64_t counter = 0;
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(ticks) ^ (++counter << 32);
}

}  // namespace

void TfrmMinifig::LayOutFigureStrip() {
  // Tab follows the form's order: the strip's first row, made with the form's other controls,
  // moves after the slot rows, so that Tab reaches the strip top to bottom after the slots.
  for (ui::Control* control : std::initializer_list<ui::Control*>{&lblFigure, &cboFigure, &btnRandom, &lblLock})
    BringToFront(*control);
  lblFigure.SetCaption("Figure");
  lblFigure.SetBounds(kStripLabelLeft, kFigureRowTop + kStripLabelDrop, kStripLabelWidth, kLabelHeight);
  cboFigure.SetBounds(kStripControlsLeft, kFigureRowTop, kFigureBoxWidth, kControlHeight);
  cboFigure.SetItems({kNewFigureEntry});
  cboFigure.SetItemIndex(0);
  cboFigure.SetEnabled(false);  // until the document holds a figure
  btnRandom.SetCaption("Ra&ndom");
  btnRandom.SetBounds(kRandomButton.Left, kRandomButton.Top, kRandomButton.Width, kRandomButton.Height);

  lblLock.SetCaption("Lock");
  lblLock.SetBounds(kStripLabelLeft, kLockRowTop + kStripLabelDrop, kStripLabelWidth, kLabelHeight);
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    ui::CheckBox& lock = Add<ui::CheckBox>("chk" + std::string(Facts(slot).Preview));
    lock.SetCaption(std::string(Facts(slot).LockLabel));
    // The locks share the row's width, each 44 or 45 pixels.
    const auto lockLeft = [](int k) { return kStripControlsLeft + k * (kStripRight - kStripControlsLeft) / FigureSlotCount; };
    lock.SetBounds(lockLeft(slot), kLockRowTop + 2, lockLeft(slot + 1) - lockLeft(slot), kLockHeight);
    lock.SetTag(slot);
    locks_[index] = &lock;
  }
  NextRandomSeed = ClockSeed;
}

void TfrmMinifig::HideFigureStrip() {
  for (ui::Control* control : std::initializer_list<ui::Control*>{&lblFigure, &cboFigure, &btnRandom, &lblLock})
    control->SetVisible(false);
  for (ui::CheckBox* lock : locks_) lock->SetVisible(false);
  TemplateRow& row = *templateRow_;
  for (ui::Control* control : std::initializer_list<ui::Control*>{&row.lblTemplate, &row.cboTemplate, &row.btnTemplateLoad,
                                                                  &row.btnTemplateSave, &row.btnTemplateRename,
                                                                  &row.btnTemplateDelete})
    control->SetVisible(false);
}

void TfrmMinifig::ConnectFigureStrip() {
  cboFigure.OnChange = [this](ui::Control& sender) { cboFigureChange(sender); };
  btnRandom.OnClick = [this](ui::Control& sender) { btnRandomClick(sender); };
}

void TfrmMinifig::UseDocument(std::string text) {
  document_ = std::move(text);
  documentFigures_.clear();
  chosenFigure_ = -1;
  Guard([&] {
    // Without a catalogue every instruction is read from the lines themselves.
    const IniFile* catalogue = configuration_.MiniPartFound ? &configuration_.MiniPartIni : nullptr;
    if (!document_.empty()) documentFigures_ = FindFigures(document_, catalogue).Figures;
  });
  std::vector<std::string> entries{kNewFigureEntry};
  for (const RecognisedFigure& figure : documentFigures_) entries.push_back(FigureEntry(figure));
  cboFigure.SetItems(entries);
  cboFigure.SetItemIndex(0);
  // A figure can only be written back where "C&reate" is offered.
  cboFigure.SetEnabled(!documentFigures_.empty() && btnCreate.Visible());
}

void TfrmMinifig::cboFigureChange(ui::Control&) {
  const int chosen = cboFigure.ItemIndex() - 1;
  if (chosen < 0 || chosen >= static_cast<int>(documentFigures_.size())) {
    // A new figure starts from what the boxes show: a figure of the document can be copied.
    chosenFigure_ = -1;
    return;
  }
  chosenFigure_ = chosen;
  FigureChoices choices = documentFigures_[static_cast<std::size_t>(chosen)].Choices;
  // A slot the figure leaves empty has no line to tell its colour: it keeps the one it shows.
  const FigureChoices shown = CurrentChoices();
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (SlotHasPartList(slot) && choices.Parts[index].empty()) choices.Colors[index] = shown.Colors[index];
  }
  ShowChoices(choices);
}

std::string TfrmMinifig::DocumentAfterCreate(const std::string& hostText) const {
  if (chosenFigure_ < 0 || hostText != document_) return AppendFigure(hostText, FigureText);
  const RecognisedFigure& figure = documentFigures_[static_cast<std::size_t>(chosenFigure_)];
  return ReplaceFigureLines(hostText, figure.FirstByte, figure.EndByte, FigureText);
}

void TfrmMinifig::btnRandomClick(ui::Control&) {
  SlotLocks locks{};
  for (int slot = 0; slot < FigureSlotCount; ++slot) locks[static_cast<std::size_t>(slot)] = LockBox(slot).Checked();
  ShowChoices(RandomChoices(CurrentChoices(), catalogue_, colorLists_, configuration_.MiniPartIni,
                            NextRandomSeed(), locks));
}

}  // namespace pawnsmith
