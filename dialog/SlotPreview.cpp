// The 3D preview: each slot's part as plain polygons, placed where the figure puts it, the
// camera framing the figure, and the mouse on the view. The parts' files are read once per activation and flattened straight
// into float polygons; the figure's own text never goes this way.
#include <cmath>
#include <string>
#include <vector>

#include "dialog/MinifigWindow.h"
#include "figure/SlotTable.h"
#include "preview/ColorMaterials.h"

namespace pawnsmith {

namespace {

// How many of a load's looping references the message names; the rest it counts.
constexpr std::size_t kLoopsShown = 5;

// The references of one load that loop back to a file they came through: each was left out on
// its own, and the user hears about them once, when the load is over.
void ReportReferenceLoops(ui::Application& application, const std::string& partFile,
                          const std::vector<std::string>& loops) {
  if (loops.empty()) return;
  std::string text;
  for (std::size_t i = 0; i < loops.size() && i < kLoopsShown; ++i) text += loops[i] + "\r\n";
  if (loops.size() > kLoopsShown)
    text += "(and " + std::to_string(loops.size() - kLoopsShown) + " more such references)\r\n";
  text += "The preview of " + partFile + " leaves " + (loops.size() == 1 ? "that reference" : "these references") +
          " out.";
  application.ShowMessage(text, ui::MessageKind::Error);
}

}  // namespace

void TfrmMinifig::LoadSlotPreview(const TDATSubPart& slotPart, scene::DummyCube& previewObject) {
  DATModel1.Clear();
  previewObject.ClearGeometry();
  if (!SlotHoldsPart(slotPart)) return;

  // A reference that leads to no file shows nothing, without a word; the polygons before a line
  // that failed stay, and the error goes on to the handler's guard.
  const std::string partFile = slotPart.FullFileName();
  const PartLeftOut& leftOut = partPreview_.Load(partFile, DATModel1.ModelFolder);
  partPreview_.AddTo(previewObject);
  ReportReferenceLoops(App(), partFile, leftOut.SelfReferences);
  partPreview_.RethrowFailure();
  RecolorSlotPreview(slotPart.Color, previewObject);
}

void TfrmMinifig::RecolorSlotPreview(std::int32_t color, scene::DummyCube& previewObject) {
  previewObject.Polygons().RecolorMainColor(ColorMaterialFor(GLMaterialLibrary1, color));
}

void TfrmMinifig::PlaceSlotPreview(const TDATSubPart& slotPart, scene::DummyCube& previewObject) {
  previewObject.SetLocalTransform(ScenePlacement(slotPart));
}

void TfrmMinifig::GLSceneViewer1MouseDown(ui::Control&, const ui::MouseEvent& event) {
  LastMouseX = event.X;
  LastMouseY = event.Y;
}

void TfrmMinifig::FramePreview() { FigureScene1.FrameFigure(GLSceneViewer1.Width(), GLSceneViewer1.Height()); }

void TfrmMinifig::GLSceneViewer1MouseMove(ui::Control&, const ui::MouseEvent& event) {
  // Only a plain left-button drag turns the view; the figure stays framed as it turns.
  if (event.Shift.Only(ui::ShiftState::Left) && (event.X != LastMouseX || event.Y != LastMouseY)) {
    GLCamera1.MoveAroundTarget(static_cast<float>(LastMouseY - event.Y),
                               static_cast<float>(LastMouseX - event.X));
    FramePreview();
  }
  LastMouseX = event.X;
  LastMouseY = event.Y;
}

void TfrmMinifig::GLSceneViewer1MouseWheel(ui::Control&, const ui::MouseEvent& event) {
  // Away from the user zooms in, a notch a step.
  FigureScene1.SetZoom(FigureScene1.Zoom() *
                       std::pow(kWheelZoomStep, static_cast<float>(event.WheelDelta) / ui::kWheelNotch));
  FramePreview();
}

void TfrmMinifig::GLSceneViewer1DblClick(ui::Control&, const ui::MouseEvent&) {
  ColorDialog1.SetColor(GLSceneViewer1.BackgroundColor());
  if (ColorDialog1.Execute()) GLSceneViewer1.SetBackgroundColor(ColorDialog1.Color());
  // Also after a cancel: the file then holds the colour the view shows.
  SaveBackgroundColor(configuration_, static_cast<std::int32_t>(ColorDialog1.Color()));
}

}  // namespace pawnsmith
