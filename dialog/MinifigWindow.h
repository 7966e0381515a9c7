#pragma once
// The minifigure dialog "Pawnsmith": one row of controls per body slot (part, colour, angle), a
// 3D preview of the figure, the live model file for the outside viewers, and "C&reate", which
// ends the dialog with the figure's LDraw lines in FigureText.
//
//   ui::HeadlessApplication app(driver);
//   TfrmMinifig dialog(app, sources);   // runs the start-up (FormCreate)
//   if (dialog.ShowModal() == ui::ModalResult::OK) use(dialog.FigureText);
//
// Every start-up step and every handler runs under the framework's guard: an error shows its
// message in a message box and the dialog stays usable.
//
// The members are split by job: layout (MinifigLayout.cpp), start-up and end
// (MinifigStartup.cpp), slot editing (SlotEditing.cpp), preview (SlotPreview.cpp), live model and
// viewers (LiveModel.cpp), the figure strip (FigureStrip.cpp, SubmodelChoice.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/read/ColorLists.h"
#include "config/Configuration.h"
#include "config/MessageReporter.h"
#include "catalogue/read/PartCatalogue.h"
#include "preview/PartThumbnails.h"
#include "dialog/DialogSize.h"
#include "dialog/FigureReading.h"
#include "dialog/TemplateControls.h"
#include "compose/editor/FigureEditor.h"
#include "compose/recognition/FigureRecognition.h"
#include "figure/DATMinifig.h"
#include "ldraw/DATModel.h"
#include "ldraw/LibraryColors.h"
#include "ldraw/PartFileCache.h"
#include "preview/FigureScene.h"
#include "preview/PartPreview.h"
#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"
#include "scene/gl/SceneViewer.h"
#include "toolkit/ui/Button.h"
#include "toolkit/ui/CheckBox.h"
#include "toolkit/ui/ColorDialog.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/Label.h"
#include "toolkit/ui/Mouse.h"
#include "toolkit/ui/UpDown.h"

namespace pawnsmith {

// Where the dialog finds its settings; the reporter shows "Error reading the registry".
using ConfigurationSourcesFactory = std::function<ConfigurationSources(MessageReporter* messages)>;

inline constexpr const char* kDialogCaption = "Pawnsmith";
inline constexpr int kDialogClientWidth = 792;
inline constexpr int kDialogClientHeight = 566 + kBodyBandHeight;
inline constexpr int kFigureStripHeight = 96;
// How much one notch of the mouse wheel zooms the preview.
inline constexpr float kWheelZoomStep = 1.1f;

// How a part list marks an entry added for a figure's part that the list lacks.
inline constexpr std::string_view kFromDocumentMark = "(from the document) ";
inline constexpr std::string_view kFromTemplateMark = "(from the template) ";
// The name the submodel box offers at first.
inline constexpr std::string_view kDefaultSubmodelName = "minifig.ldr";
// The four lines the dialog shows, joined by CR LF, when no LDraw folder is configured.
extern const char* const kLDrawWarningText;
// The start-up's message when MiniPart.ini is missing (path: the file looked for), and the same
// with the offer to write one for the library in that folder.
std::string MissingCatalogueText(const std::string& path);
std::string CatalogueOfferText(const std::string& path, const std::string& library);

class TfrmMinifig : public ui::Form {
public:
  // One slot's controls; nullptr where the slot has no such control.
  struct SlotRow {
    ui::Label* Label = nullptr;
    ui::ComboBox* PartList = nullptr;
    ui::ComboBox* ColorBox = nullptr;
    ui::FloatEdit* AngleBox = nullptr;
    ui::UpDown* Arrows = nullptr;
    scene::DummyCube* Preview = nullptr;
  };

  // Creates the controls and runs the start-up on the given application.
  explicit TfrmMinifig(ui::Application& application,
                       ConfigurationSourcesFactory sources = HostConfigurationSources);
  ~TfrmMinifig() override;

  // The LDraw lines of the last computed figure, each ending in CR LF.
  std::string FigureText;

  // --- Components the start-up and the handlers work on.
  // The figure being edited: every choice goes through the editor, which owns the figure.
  FigureEditor Editor;
  const TDATMinifig& DATMinifig1;
  TDATModel DATModel1;  // scratch space: one part at a time for the preview
  scene::Scene GLScene1;
  // The preview's camera, light and slot objects in GLScene1, as pawnsmith render has them.
  FigureScene FigureScene1;
  scene::MaterialLibrary& GLMaterialLibrary1;
  scene::DummyCube& Target;
  scene::Camera& GLCamera1;
  scene::LightSource& GLLightSource1;

  ui::Label& lblLdrawWarning;
  ui::Label& lblIncrement;
  ui::ComboBox& cboIncrement;
  ui::Button& btnCreate;
  ui::Button& btnL3Lab;
  ui::Button& btnLDView;
  ui::Button& btnCancel;
  scene::SceneViewer& GLSceneViewer1;
  ui::ColorDialog& ColorDialog1;
  ui::Label& lblCatalogueProgress;  // shown while a missing MiniPart.ini is written
  // The figure strip (FigureStrip.cpp): a figure of the document to edit, whether Create writes
  // it as a submodel and under which name, Random and its locks.
  ui::Label& lblFigure;
  ui::ComboBox& cboFigure;
  ui::CheckBox& chkSubmodel;
  ui::ComboBox& cboSubmodel;
  ui::Button& btnRandom;
  ui::Label& lblLock;
  // The template row of the strip below the slots (TemplateControls.cpp).
  TemplateRow& Templates() { return *templateRow_; }

  const SlotRow& Row(int slot) const { return rows_.at(static_cast<std::size_t>(slot)); }
  // The rows' controls by their names in the form (cboHatAcc, txtLarm, udHead, ...).
  ui::ComboBox& cboHatAcc() const { return *rows_[SlotHatAccessory].PartList; }
  ui::ComboBox& cboHatAccC() const { return *rows_[SlotHatAccessory].ColorBox; }
  ui::FloatEdit& txtHatAcc() const { return *rows_[SlotHatAccessory].AngleBox; }
  ui::UpDown& udHatAcc() const { return *rows_[SlotHatAccessory].Arrows; }

  // --- Settings of the activation (valid from the step that reads them on).
  const Configuration& Settings() const { return configuration_; }
  const PartCatalogue& Catalogue() const { return catalogue_; }
  const ColorLists& ColorNumbers() const { return colorLists_; }
  int LastMouseX = 0;
  int LastMouseY = 0;

  // --- Start-up and end.
  void FormCreate();
  void FormDestroy();

  // --- Slot editing.
  void PartComboBoxChange(ui::Control& sender);
  void ColorComboBoxChange(ui::Control& sender);
  void UpDownClick(ui::Control& sender, ui::StepDirection direction);
  void AngleBoxChange(ui::Control& sender);
  // fileName without extension; nullopt for "None".
  void ApplySlotPart(const std::optional<std::string>& fileName, int slot);
  void ApplySlotColor(std::int32_t color, int slot);
  void StepAngle(ui::FloatEdit& angleBox, ui::StepDirection direction);
  void UpdateModelView();
  void btnCreateClick(ui::Control& sender);

  // --- The figure strip.
  // The host's text: its figures are read on a worker thread (FigureReading.h) and offered in
  // cboFigure once they are read; meanwhile the list says so and cannot be used.
  void UseDocument(std::string text);
  bool ReadingFigures() const { return reading_ != nullptr; }
  // Runs on the worker before it reads the figures (FigureReading::WorkerHook); set before
  // UseDocument.
  FigureReading::WorkerHook BeforeReadingFigures;
  const std::vector<RecognisedFigure>& DocumentFigures() const { return documentFigures_; }
  // The document after "C&reate": the chosen figure replaced in place, or a new one appended;
  // with the submodel chosen, the document with the figure written as that submodel. A text other
  // than the one offered gets the figure appended.
  std::string DocumentAfterCreate(const std::string& hostText) const;
  ui::CheckBox& LockBox(int slot) const { return *locks_.at(static_cast<std::size_t>(slot)); }
  void cboFigureChange(ui::Control& sender);
  void chkSubmodelClick(ui::Control& sender);
  void btnRandomClick(ui::Control& sender);
  // Every slot's part, colour and angle as the boxes show them, and where the figure stands.
  FigureChoices CurrentChoices() const;
  // Puts choices into the editor and every box, as the user's picks would. A part that a box's
  // list lacks is added at its top for this activation, its description after the mark.
  void ShowChoices(const FigureChoices& choices, std::string_view addedMark = kFromDocumentMark);
  // The seed of the next Random; the clock and a counter unless a test sets its own.
  std::function<std::uint64_t()> NextRandomSeed;

  // --- Preview.
  void LoadSlotPreview(const TDATSubPart& slotPart, scene::DummyCube& previewObject);
  void RecolorSlotPreview(std::int32_t color, scene::DummyCube& previewObject);
  void PlaceSlotPreview(const TDATSubPart& slotPart, scene::DummyCube& previewObject);
  // The library files the previews have read, kept for the activation.
  PartFileCache& PreviewFiles() { return previewFiles_; }
  // The pictures in the part lists.
  PartThumbnails& Thumbnails() { return *thumbnails_; }
  void GLSceneViewer1MouseDown(ui::Control& sender, const ui::MouseEvent& event);
  void GLSceneViewer1MouseMove(ui::Control& sender, const ui::MouseEvent& event);
  void GLSceneViewer1DblClick(ui::Control& sender, const ui::MouseEvent& event);
  void GLSceneViewer1MouseWheel(ui::Control& sender, const ui::MouseEvent& event);
  // The camera framing the figure as it is posed now, in the viewer's present size.
  void FramePreview();

  // --- Live model file and outside viewers.
  void WriteLiveModel();
  void btnL3LabClick(ui::Control& sender);
  void btnLDViewClick(ui::Control& sender);
  bool LaunchViewer(const std::string& commandLine);

private:
  class DialogMessages : public MessageReporter {
  public:
    explicit DialogMessages(ui::Form& form) : form_(form) {}
    void ShowMessage(const std::string& message) override;

  private:
    ui::Form& form_;
  };

  // Layout.
  void LayOutForm();
  // The preview in the room the dialog's size gives it (PreviewLayout.h).
  void LayOutPreview();
  // The size the user left the dialog at, and keeping it for the next activation.
  void RestoreSize();
  void KeepSize();
  void CreateSlotRow(int slot);
  void BuildScene();
  void ConnectHandlers();

  // Start-up steps.
  void ReadSettings();
  void FillPartLists();
  void FillColorLists();
  // Each colour box's entries show their colour.
  void ShowColorSwatches();
  void ApplyConfiguredState();
  void EnterWarningState();
  void LoadStartPreviews();
  void ShowBackgroundColor();

  // A missing MiniPart.ini (MissingCatalogue.cpp).
  void ReportMissingCatalogue();
  void WriteMissingCatalogue();
  // Writes the file to the host's place, else the user's; returns where it went.
  std::string SaveCatalogue(const std::string& text);

  // Slot editing.
  int RowOfPartList(const ui::Control& sender) const;
  int RowOfColorBox(const ui::Control& sender) const;
  void ShowSlotPart(int slot);
  // The picture the slot's closed part list shows, in the slot's colour now.
  void ShowSelectedPicture(int slot);
  void ReloadSlot(int slot);
  void ShowArmSetParts();
  void EmptySlotPreview(int slot);
  void OfferAccessories(const std::string& headgearFile);

  // The figure strip.
  void LayOutFigureStrip();
  // Without a library there is no figure to choose, make at random or keep as a template.
  void HideFigureStrip();
  void ConnectFigureStrip();
  // The boxes after start-up: what "New figure" shows, and what changes are told from.
  void RememberNewFigure();
  void ShowDocumentFigures(FiguresRead result);
  void OfferSubmodel();
  // The document with the figure written as the chosen submodel; nullopt when not chosen.
  // Throws Error for a name the document has or cannot take.
  std::optional<std::string> SubmodelDocument();
  void ShowPartInBox(int slot, const std::string& part, std::string_view addedMark);
  void ShowColorInBox(int slot, std::int32_t color);
  std::string FigureEntry(const RecognisedFigure& figure) const;

  ConfigurationSourcesFactory sources_;
  DialogMessages messages_;
  Configuration configuration_;
  PartCatalogue catalogue_;
  ColorLists colorLists_;
  std::array<SlotRow, FigureSlotCount> rows_{};
  PartFileCache previewFiles_;
  PartPreview partPreview_{previewFiles_};  // its mesh is kept for its capacity
  bool materialsMade_ = false;
  // The library's colours, read with the materials: Random takes the solid ones.
  LibraryColors libraryColors_;
  std::unique_ptr<PartThumbnails> thumbnails_;
  std::shared_ptr<const std::string> document_;  // shared read-only with the reading's worker
  std::unique_ptr<FigureReading> reading_;        // while the document's figures are read
  std::vector<RecognisedFigure> documentFigures_;
  int chosenFigure_ = -1;  // index into documentFigures_; -1: a new figure
  FigureChoices newFigure_;
  FigureChoices shownChoices_;  // the boxes as last filled from a figure
  std::optional<std::string> createdDocument_;  // the document Create wrote a submodel into
  std::array<ui::CheckBox*, FigureSlotCount> locks_{};
  // The instructions of the figure last shown, for the slots whose part has not changed since.
  std::array<std::optional<std::string>, FigureSlotCount> keptInstructions_{};
  std::unique_ptr<TemplateRow> templateRow_;
  std::string sizePath_;  // Dialog.ini in the user's settings folder; empty without one
  std::optional<ClientSize> restoredSize_;
};

}  // namespace pawnsmith
