// The dialog's controls and scene as the form starts: names, captions, places, tags, states.
#include <initializer_list>

#include "dialog/AngleStep.h"
#include "dialog/MinifigWindow.h"
#include "dialog/PreviewLayout.h"
#include "dialog/SlotControls.h"
#include "figure/SlotTable.h"
#include "preview/FigureScene.h"

namespace pawnsmith {

namespace {

constexpr int kButtonHeight = 33;
constexpr int kCloseButtonWidth = 113;
constexpr int kViewerButtonWidth = 105;

void PlaceButton(ui::Button& button, const char* caption, int left, int width) {
  button.SetCaption(caption);
  button.SetBounds(left, kBodyBandTop + kBodyBandHeight, width, kButtonHeight);
}

void SetUpAngleBox(ui::FloatEdit& box, ControlPlace at) {
  box.SetBounds(at.Left, at.Top, kAngleBoxWidth, kControlHeight);
  // The same range in which SteppedAngle wraps, so a step of the arrows does not leave what the
  // box accepts.
  box.SetRange(0, 360);
  box.SetMaxDecimals(5);
  box.SetAlignment(ui::Alignment::Right);
}

}  // namespace

// The editor on Windows sets the folder in its options; on Linux `pawnsmith edit` stands in for
// it and takes the folder from its command line or the environment.
#ifdef _WIN32
const char* const kLDrawWarningText =
    "Path to the LDraw base directory not set\r\n"
    "Please set this path under Edit->Misc. Options->External Programs\r\n"
    "and activate this plugin again\r\n"
    "Click Cancel";
#else
const char* const kLDrawWarningText =
    "Path to the LDraw base directory not set\r\n"
    "Please set LDRAWDIR to the library's folder, or give it with pawnsmith edit --ldraw DIR,\r\n"
    "and open the dialog again\r\n"
    "Click Cancel";
#endif

void TfrmMinifig::LayOutForm() {
  SetCaption(kDialogCaption);
  SetClientSize(kDialogClientWidth, kDialogClientHeight + kFigureStripHeight);
  // It grows, never below its first size; the preview takes the room.
  SetResizable(true, kDialogClientWidth, kDialogClientHeight + kFigureStripHeight);
  OnResize = [this] { LayOutPreview(); };

  for (int slot = 0; slot < FigureSlotCount; ++slot) CreateSlotRow(slot);
  LayOutFigureStrip();

  lblIncrement.SetCaption("Increment");
  lblIncrement.SetBounds(584, 0, 137, kLabelHeight);
  cboIncrement.SetBounds(584, 16, 137, kControlHeight);
  for (const AngleIncrement& increment : kAngleIncrements) cboIncrement.AddItem(increment.Entry);
  cboIncrement.SetItemIndex(0);

  GLSceneViewer1.SetBounds(kPreviewPlace.Left, kPreviewPlace.Top, kPreviewPlace.Width, kPreviewPlace.Height);
  GLSceneViewer1.SetBackgroundColor(ui::kColorBlack);

  PlaceButton(btnCreate, "C&reate", 8, kCloseButtonWidth);
  PlaceButton(btnL3Lab, "Run L&3Lab", 256, kViewerButtonWidth);
  PlaceButton(btnLDView, "Run L&DView", 368, kViewerButtonWidth);
  PlaceButton(btnCancel, "&Cancel", 672, kCloseButtonWidth);
  btnCancel.SetModalResult(ui::ModalResult::Cancel);

  // Between the viewer buttons and "Cancel", while a missing MiniPart.ini is written.
  lblCatalogueProgress.SetBounds(488, kBodyBandTop + kBodyBandHeight + 10, 176, kLabelHeight);
  lblCatalogueProgress.SetVisible(false);

  // Shown only in the warning state, over everything else.
  lblLdrawWarning.SetVisible(false);
  lblLdrawWarning.SetWordWrap(true);

  // The accessory row waits for a headgear that carries accessories.
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &cboHatAcc(), &cboHatAccC(), &udHatAcc(), &txtHatAcc()})
    control->SetEnabled(false);
}

void TfrmMinifig::LayOutPreview() {
  const ui::Bounds b = PreviewBounds(ClientWidth(), ClientHeight(), kDialogClientWidth);
  GLSceneViewer1.SetBounds(b.Left, b.Top, b.Width, b.Height);
  FramePreview();
}

void TfrmMinifig::CreateSlotRow(int slot) {
  const SlotRowLayout& layout = kSlotControls[static_cast<std::size_t>(slot)];
  const SlotFacts& facts = Facts(slot);
  SlotRow& row = rows_[static_cast<std::size_t>(slot)];

  row.Label = &Add<ui::Label>(layout.LabelName);
  row.Label->SetCaption(std::string(facts.Caption));
  // A part list in the band below the legs has a label of its own there; the row's label then
  // names the colour box and angle box above.
  const bool listInBand = layout.BandLabelName != nullptr;
  const int rowWidth = SlotHasPartList(slot) && !listInBand ? layout.PartListWidth : kColorBoxWidth;
  row.Label->SetBounds(layout.LabelAt.Left, layout.LabelAt.Top, rowWidth, kLabelHeight);
  if (listInBand) {
    ui::Label& bandLabel = Add<ui::Label>(layout.BandLabelName);
    bandLabel.SetCaption(std::string(facts.Caption));
    bandLabel.SetBounds(layout.PartListAt.Left, layout.PartListAt.Top - kLabelRise, layout.PartListWidth, kLabelHeight);
  }

  // The accessory row carries no tag, which reads as slot 0.
  const int tag = slot == SlotHatAccessory ? 0 : slot;
  if (SlotHasPartList(slot)) {
    // Entries arrive sorted from the catalogue, which also decides where "None" goes.
    row.PartList = &Add<ui::ComboBox>(std::string(facts.PartList), ui::ComboStyle::DropDownList);
    row.PartList->SetBounds(layout.PartListAt.Left, layout.PartListAt.Top, layout.PartListWidth,
                            kControlHeight);
    row.PartList->SetTag(tag);
    row.PartList->SetNameValueSeparator(kPartEntrySeparator);
    row.PartList->SetValueColumn(true);  // the part number always shows
    row.PartList->SetFilterable(true);  // lists of hundreds of parts: typing narrows them
  }

  row.ColorBox = &Add<ui::ComboBox>(std::string(facts.ColorBox), ui::ComboStyle::DropDown);
  row.ColorBox->SetBounds(layout.ColorBoxAt.Left, layout.ColorBoxAt.Top, kColorBoxWidth, kControlHeight);
  row.ColorBox->SetTag(tag);
  row.ColorBox->SetText(layout.ColorBoxText);

  if (SlotHasAngleBox(slot)) {
    row.AngleBox = &Add<ui::FloatEdit>(std::string(facts.AngleBox));
    SetUpAngleBox(*row.AngleBox, layout.AngleBoxAt);
    row.Arrows = &Add<ui::UpDown>(layout.Arrows);
    row.Arrows->SetOrientation(layout.ArrowsOrientation);
    const int width = layout.ArrowsOrientation == ui::Orientation::Horizontal ? kHorizontalArrowsWidth
                                                                             : kVerticalArrowsWidth;
    row.Arrows->SetBounds(layout.ArrowsAt.Left, layout.ArrowsAt.Top, width, kControlHeight);
  }
}

void TfrmMinifig::BuildScene() {
  // The figure's scene made its camera, light and slot objects with the form.
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    rows_[static_cast<std::size_t>(slot)].Preview = &FigureScene1.SlotObject(slot);
  GLSceneViewer1.SetCamera(&GLCamera1);
}

void TfrmMinifig::ConnectHandlers() {
  for (SlotRow& row : rows_) {
    if (row.PartList) row.PartList->OnChange = [this](ui::Control& sender) { PartComboBoxChange(sender); };
    row.ColorBox->OnChange = [this](ui::Control& sender) { ColorComboBoxChange(sender); };
    if (row.AngleBox) {
      row.AngleBox->OnChange = [this](ui::Control& sender) { AngleBoxChange(sender); };
      row.Arrows->OnClick = [this](ui::Control& sender, ui::StepDirection direction) {
        UpDownClick(sender, direction);
      };
    }
  }
  btnCreate.OnClick = [this](ui::Control& sender) { btnCreateClick(sender); };
  ConnectFigureStrip();
  btnL3Lab.OnClick = [this](ui::Control& sender) { btnL3LabClick(sender); };
  btnLDView.OnClick = [this](ui::Control& sender) { btnLDViewClick(sender); };
  GLSceneViewer1.OnMouseDown = [this](ui::Control& s, const ui::MouseEvent& e) { GLSceneViewer1MouseDown(s, e); };
  GLSceneViewer1.OnMouseMove = [this](ui::Control& s, const ui::MouseEvent& e) { GLSceneViewer1MouseMove(s, e); };
  GLSceneViewer1.OnDoubleClick = [this](ui::Control& s, const ui::MouseEvent& e) { GLSceneViewer1DblClick(s, e); };
  GLSceneViewer1.OnMouseWheel = [this](ui::Control& s, const ui::MouseEvent& e) { GLSceneViewer1MouseWheel(s, e); };
}

}  // namespace pawnsmith
