// The dialog's construction: its components, then the start-up.
#include "dialog/MinifigWindow.h"

#include "platform/files/CacheFolder.h"

namespace pawnsmith {

// Builds the dialog in an order each step relies on: the components, then the layout, scene and
// handlers, and last the start-up, which fills the boxes made before it. Members are initialised
// in the order the class declares them, so Editor, GLScene1 and FigureScene1 must stay declared
// ahead of the references taken from them.
TfrmMinifig::TfrmMinifig(ui::Application& application, ConfigurationSourcesFactory sources)
    : ui::Form("frmMinifig", application),
      DATMinifig1(Editor.Figure()),
      FigureScene1(GLScene1),
      GLMaterialLibrary1(GLScene1.Materials()),
      Target(FigureScene1.Target()),
      GLCamera1(FigureScene1.Camera()),
      GLLightSource1(FigureScene1.Light()),
      lblLdrawWarning(Add<ui::Label>("lblLdrawWarning")),
      lblIncrement(Add<ui::Label>("lblIncrement")),
      cboIncrement(Add<ui::ComboBox>("cboIncrement", ui::ComboStyle::DropDownList)),
      btnCreate(Add<ui::Button>("btnCreate")),
      btnL3Lab(Add<ui::Button>("btnL3Lab")),
      btnLDView(Add<ui::Button>("btnLDView")),
      btnCancel(Add<ui::Button>("btnCancel")),
      GLSceneViewer1(Add<scene::SceneViewer>("GLSceneViewer1")),
      ColorDialog1(Add<ui::ColorDialog>("ColorDialog1")),
      lblCatalogueProgress(Add<ui::Label>("lblCatalogueProgress")),
      lblFigure(Add<ui::Label>("lblFigure")),
      cboFigure(Add<ui::ComboBox>("cboFigure", ui::ComboStyle::DropDownList)),
      chkSubmodel(Add<ui::CheckBox>("chkSubmodel")),
      cboSubmodel(Add<ui::ComboBox>("cboSubmodel", ui::ComboStyle::DropDown)),
      btnRandom(Add<ui::Button>("btnRandom")),
      lblLock(Add<ui::Label>("lblLock")),
      sources_(std::move(sources)),
      messages_(*this) {
  Editor.UseCatalogue(configuration_.MiniPartIni);
  // Set before FormCreate, because FillPartLists already chooses parts through the editor.
  Editor.OnPartChange = [this](int slot) { ShowSlotPart(slot); };
  LayOutForm();
  // Must exist before FormCreate, which calls Load on it.
  templateRow_ = std::make_unique<TemplateRow>(*this);
  BuildScene();
  ConnectHandlers();
  // The colour is looked up in the figure at each call, so a later colour choice is seen.
  thumbnails_ = std::make_unique<PartThumbnails>(
      App(), offscreen::PictureRenderer::Current(), previewFiles_, GLMaterialLibrary1, files::UserCacheFolder(),
      [this](int slot) { return DATMinifig1.Slot(slot).Color; });
  for (const SlotRow& row : rows_)
    if (row.PartList) thumbnails_->Watch(*row.PartList);
  // Every closed box shows its part's picture soon after the dialog is on the screen.
  OnShown = [this] { thumbnails_->ShowAllSelected(); };
  // Must come after OnShown is set: ReportMissingCatalogue wraps the handler it finds there, and a
  // later assignment would drop the writing of the catalogue.
  FormCreate();
  // Reached even when a guarded start-up step failed, with the boxes as far as they were filled.
  RememberNewFigure();
}

TfrmMinifig::~TfrmMinifig() {
  // First: the worker reads nothing of the dialog, but its result must not arrive half-way.
  reading_.reset();
  // An exception leaving a destructor would end the program, and KeepSize may still write a file
  // here.
  Guard([&] { FormDestroy(); });
}

// ReadSettings hands this reporter to the configuration sources, so their messages appear as error
// boxes of this dialog's application.
void TfrmMinifig::DialogMessages::ShowMessage(const std::string& message) {
  form_.App().ShowMessage(message, ui::MessageKind::Error);
}

}  // namespace pawnsmith
