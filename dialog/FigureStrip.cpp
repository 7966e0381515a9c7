// The strip below the slot editing controls: a figure of the host's document to edit in place
// (read on a worker thread while the dialog opens), or a new one, written loose or as a
// submodel; and Random with one lock per slot.
#include <array>
#include <chrono>
#include <initializer_list>
#include <string>

#include "compose/editor/FigureInPlace.h"
#include "compose/editor/RandomFigure.h"
#include "dialog/MinifigWindow.h"
#include "dialog/SlotControls.h"
#include "figure/SlotTable.h"
#include "preview/ColorMaterials.h"

namespace pawnsmith {

namespace {

constexpr const char* kNewFigureEntry = "New figure";
constexpr const char* kReadingEntry = "Reading the document's figures...";
constexpr const char* kThrowAwayQuestion = "Throw away the changes to the figure in the boxes?";

// Row 1: the figure, whether it is written as a submodel and the submodel's name, and Random;
// row 2: the locks. Row 3 is kept for the templates.
constexpr int kFigureRowTop = 574 + kBodyBandHeight;
constexpr int kLockRowTop = 604 + kBodyBandHeight;
constexpr int kStripLabelLeft = 8;
constexpr int kStripLabelWidth = 60;
constexpr int kStripLabelDrop = 4;  // labels sit level with the text of the controls beside them
constexpr int kStripControlsLeft = 72;
// The locks start nearer their short label than the other rows' controls, so that each has
// room for its caption.
constexpr int kLocksLeft = 44;
constexpr ui::Bounds kRandomButton{672, 572 + kBodyBandHeight, 113, 27};
// Every strip row ends where the buttons' column does.
constexpr int kStripRight = kRandomButton.Left + kRandomButton.Width;
constexpr int kStripGap = 8;
constexpr int kCheckBoxHeight = 17;
constexpr int kCheckBoxDrop = 2;  // check boxes sit level with the boxes beside them
constexpr int kSubmodelNameWidth = 136;
constexpr int kSubmodelNameLeft = kRandomButton.Left - kStripGap - kSubmodelNameWidth;
constexpr int kSubmodelCheckWidth = 104;
constexpr int kSubmodelCheckLeft = kSubmodelNameLeft - kStripGap - kSubmodelCheckWidth;
constexpr int kFigureBoxWidth = kSubmodelCheckLeft - kStripGap - kStripControlsLeft;

// The locks run as the slots' rows above them read, top to bottom and, in a row, left to right:
// the right-hand column comes first there, as the figure faces the user; the hip accessory's
// row, in the band below the legs, comes last.
constexpr std::array<int, FigureSlotCount> kLockOrder = {
    SlotHatAccessory, SlotHat,       SlotHead,     SlotNeckwear, SlotTorso,    SlotRightArm,
    SlotLeftArm,      SlotRightHand, SlotLeftHand, SlotRightTool, SlotLeftTool, SlotHips,
    SlotRightLeg,     SlotLeftLeg,   SlotRightFootwear, SlotLeftFootwear, SlotHipAccessory};
static_assert(NamesEverySlotOnce(kLockOrder), "every slot has one lock");

std::uint64_t ClockSeed() {
  static std::uint64_t counter = 0;
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(ticks) ^ (++counter << 32);
}

}  // namespace

void TfrmMinifig::LayOutFigureStrip() {
  // Tab follows the form's order: the strip's first row, made with the form's other controls,
  // moves after the slot rows, so that Tab reaches the strip top to bottom after the slots.
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{&lblFigure, &cboFigure, &chkSubmodel, &cboSubmodel, &btnRandom, &lblLock})
    BringToFront(*control);
  lblFigure.SetCaption("Figure");
  lblFigure.SetBounds(kStripLabelLeft, kFigureRowTop + kStripLabelDrop, kStripLabelWidth, kLabelHeight);
  cboFigure.SetBounds(kStripControlsLeft, kFigureRowTop, kFigureBoxWidth, kControlHeight);
  cboFigure.SetItems({kNewFigureEntry});
  cboFigure.SetItemIndex(0);
  cboFigure.SetEnabled(false);  // until the document holds a figure
  chkSubmodel.SetCaption("as a su&bmodel");
  chkSubmodel.SetBounds(kSubmodelCheckLeft, kFigureRowTop + kCheckBoxDrop, kSubmodelCheckWidth, kCheckBoxHeight);
  cboSubmodel.SetBounds(kSubmodelNameLeft, kFigureRowTop, kSubmodelNameWidth, kControlHeight);
  cboSubmodel.SetText(std::string(kDefaultSubmodelName));
  cboSubmodel.SetEnabled(false);  // until the submodel is chosen
  btnRandom.SetCaption("Ra&ndom");
  btnRandom.SetBounds(kRandomButton.Left, kRandomButton.Top, kRandomButton.Width, kRandomButton.Height);

  lblLock.SetCaption("Lock");
  lblLock.SetBounds(kStripLabelLeft, kLockRowTop + kStripLabelDrop, kLocksLeft - kStripLabelLeft, kLabelHeight);
  for (int place = 0; place < FigureSlotCount; ++place) {
    const int slot = kLockOrder[static_cast<std::size_t>(place)];
    ui::CheckBox& lock = Add<ui::CheckBox>("chk" + std::string(Facts(slot).Preview));
    lock.SetCaption(std::string(Facts(slot).LockLabel));
    lock.SetHint("Lock the " + std::string(Facts(slot).Caption) + " when Random draws a figure");
    // The locks share the row's width, each 43 or 44 pixels.
    const auto lockLeft = [](int k) { return kLocksLeft + k * (kStripRight - kLocksLeft) / FigureSlotCount; };
    lock.SetBounds(lockLeft(place), kLockRowTop + kCheckBoxDrop, lockLeft(place + 1) - lockLeft(place), kCheckBoxHeight);
    lock.SetTag(slot);
    locks_[static_cast<std::size_t>(slot)] = &lock;
  }
  NextRandomSeed = ClockSeed;
}

void TfrmMinifig::HideFigureStrip() {
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{&lblFigure, &cboFigure, &chkSubmodel, &cboSubmodel, &btnRandom, &lblLock})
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
  chkSubmodel.OnClick = [this](ui::Control& sender) { chkSubmodelClick(sender); };
  btnRandom.OnClick = [this](ui::Control& sender) { btnRandomClick(sender); };
}

void TfrmMinifig::RememberNewFigure() {
  newFigure_ = CurrentChoices();
  shownChoices_ = newFigure_;
}

void TfrmMinifig::UseDocument(std::string text) {
  reading_.reset();
  document_ = std::make_shared<const std::string>(std::move(text));
  documentFigures_.clear();
  chosenFigure_ = -1;
  createdDocument_.reset();
  if (document_->empty()) {
    ShowDocumentFigures({});
    return;
  }
  cboFigure.SetItems({kReadingEntry});
  cboFigure.SetItemIndex(0);
  cboFigure.SetEnabled(false);
  const bool started = Guard([&] {
    // The worker's own copy: the dialog may change its catalogue meanwhile (the preview's
    // background colour). Without one every instruction is read from the lines themselves.
    std::optional<IniFile> catalogue;
    if (configuration_.MiniPartFound) catalogue = configuration_.MiniPartIni;
    reading_ = std::make_unique<FigureReading>(
        App(), document_, std::move(catalogue), [this](FiguresRead result) { ShowDocumentFigures(std::move(result)); },
        BeforeReadingFigures);
  });
  if (!started) ShowDocumentFigures({});
}

void TfrmMinifig::ShowDocumentFigures(FiguresRead result) {
  reading_.reset();
  documentFigures_ = std::move(result.Figures);
  std::vector<std::string> entries{kNewFigureEntry};
  for (const RecognisedFigure& figure : documentFigures_) entries.push_back(FigureEntry(figure));
  cboFigure.SetItems(entries);
  cboFigure.SetItemIndex(0);
  // A figure can only be written back where "C&reate" is offered.
  cboFigure.SetEnabled(!documentFigures_.empty() && btnCreate.Visible());
  if (result.Error) App().HandleException(result.Error);
}

void TfrmMinifig::cboFigureChange(ui::Control&) {
  int chosen = cboFigure.ItemIndex() - 1;
  if (chosen < 0 || chosen >= static_cast<int>(documentFigures_.size())) chosen = -1;
  if (CurrentChoices() != shownChoices_ && !App().AskYesNo(kThrowAwayQuestion)) {
    cboFigure.SetItemIndex(chosenFigure_ + 1);
    return;
  }
  chosenFigure_ = chosen;
  if (chosen < 0) {
    // Where it stands too: a new figure is composed at the origin.
    ShowChoices(newFigure_);
  } else {
    const RecognisedFigure& figure = documentFigures_[static_cast<std::size_t>(chosen)];
    FigureChoices choices = figure.Choices;
    // A slot the figure leaves empty has no line to tell its colour: it keeps the one it shows.
    const FigureChoices shown = CurrentChoices();
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const auto index = static_cast<std::size_t>(slot);
      if (SlotHasPartList(slot) && choices.Parts[index].empty()) choices.Colors[index] = shown.Colors[index];
    }
    ShowChoices(choices);
  }
  shownChoices_ = CurrentChoices();
  OfferSubmodel();
}

std::string TfrmMinifig::DocumentAfterCreate(const std::string& hostText) const {
  const bool offered = document_ && hostText == *document_;
  if (offered && createdDocument_) return *createdDocument_;
  if (chosenFigure_ < 0 || !offered) return AppendFigure(hostText, FigureText);
  const RecognisedFigure& figure = documentFigures_[static_cast<std::size_t>(chosenFigure_)];
  return ReplaceFigureLines(hostText, figure.FirstByte, figure.EndByte, FigureText);
}

void TfrmMinifig::btnRandomClick(ui::Control&) {
  SlotLocks locks{};
  for (int slot = 0; slot < FigureSlotCount; ++slot) locks[static_cast<std::size_t>(slot)] = LockBox(slot).Checked();
  ShowChoices(RandomChoices(CurrentChoices(), catalogue_, colorLists_, configuration_.MiniPartIni,
                            NextRandomSeed(), locks, SolidRandomColors(libraryColors_)));
}

}  // namespace pawnsmith
