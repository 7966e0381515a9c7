// The 3D preview: each slot's part as plain polygons, placed where the figure puts it, and the
// mouse on the view. The parts' files are read once per activation and flattened straight
// into float polygons; the figure's own text never goes this way.
#include <algorithm>
#include <string>
#include <vector>

#include "preview/ColorMaterials.h"
#include "dialog/MinifigWindow.h"
#include "figure/SlotTable.h"
#include "preview/PreviewMeshScene.h"
#include "ldraw/PreviewFlattening.h"

namespace pawnsmith {

namespace {

// The references of one load that loop back to a file they came through. Each is left out on
// its own, and the user hears about them once, when the load is over.
class ReferenceLoops {
public:
  void Add(const std::string& message) {
    if (std::find(messages_.begin(), messages_.end(), message) == messages_.end())
      messages_.push_back(message);
  }

  void Report(ui::Application& application, const std::string& partFile) const {
    if (messages_.empty()) return;
    constexpr std::size_t kShown = 5;
    std::string text;
    for (std::size_t i = 0; i < messages_.size() && i < kShown; ++i) text += messages_[i] + "\r\n";
    if (messages_.size() > kShown)
      text += "(and " + std::to_string(messages_.size() - kShown) + " more such references)\r\n";
    text += "The preview of " + partFile + " leaves " +
            (messages_.size() == 1 ? "that reference" : "these references") + " out.";
    application.ShowMessage(text, ui::MessageKind::Error);
  }

private:
  std::vector<std::string> messages_;
};

}  // namespace

void TfrmMinifig::LoadSlotPreview(const TDATSubPart& slotPart, scene::DummyCube& previewObject) {
  DATModel1.Clear();
  previewObject.Polygons().Clear();
  previewObject.Edges().Clear();
  previewObject.OptionalLines().Clear();
  if (!SlotHoldsPart(slotPart)) return;

  // The part as one reference in colour 16 at the origin: colour 16 survives on the part's own
  // polygons, which then take the slot's colour. A part file that references itself, directly
  // or through others, would otherwise grow without end; each such reference is left out.
  const std::string partFile = slotPart.FullFileName();
  ReferenceLoops loops;
  std::vector<std::string> selfReferences;
  previewMesh_.Clear();
  auto show = [&] {
    AddPreviewMesh(previewMesh_, previewObject);
    for (const std::string& message : selfReferences) loops.Add(message);
    loops.Report(App(), partFile);
  };
  try {
    FlattenForPreview(partFile, DATModel1.ModelFolder, previewFiles_, previewMesh_, selfReferences);
  } catch (...) {
    // The polygons before the line that failed stay.
    show();
    throw;
  }
  show();
  RecolorSlotPreview(slotPart.Color, previewObject);
}

void TfrmMinifig::RecolorSlotPreview(std::int32_t color, scene::DummyCube& previewObject) {
  previewObject.Polygons().RecolorMainColor(ColorMaterialName(color));
}

void TfrmMinifig::PlaceSlotPreview(const TDATSubPart& slotPart, scene::DummyCube& previewObject) {
  // The scene multiplies row vectors from the left, so the LDraw matrix goes in transposed, with
  // the position as the fourth row.
  scene::Matrix4 transform;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      transform(row, column) = static_cast<float>(slotPart.Matrix(column, row));
    transform(row, 3) = 0;
  }
  transform(3, 0) = static_cast<float>(slotPart.X());
  transform(3, 1) = static_cast<float>(slotPart.Y());
  transform(3, 2) = static_cast<float>(slotPart.Z());
  transform(3, 3) = 1;
  previewObject.SetLocalTransform(transform);
}

void TfrmMinifig::GLSceneViewer1MouseDown(ui::Control&, const ui::MouseEvent& event) {
  LastMouseX = event.X;
  LastMouseY = event.Y;
}

void TfrmMinifig::GLSceneViewer1MouseMove(ui::Control&, const ui::MouseEvent& event) {
  // Only a plain left-button drag turns the view.
  if (event.Shift.Only(ui::ShiftState::Left))
    GLCamera1.MoveAroundTarget(static_cast<float>(LastMouseY - event.Y),
                               static_cast<float>(LastMouseX - event.X));
  LastMouseX = event.X;
  LastMouseY = event.Y;
}

void TfrmMinifig::GLSceneViewer1DblClick(ui::Control&, const ui::MouseEvent&) {
  ColorDialog1.SetColor(GLSceneViewer1.BackgroundColor());
  if (ColorDialog1.Execute()) GLSceneViewer1.SetBackgroundColor(ColorDialog1.Color());
  // Also after a cancel: the file then holds the colour the view shows.
  SaveBackgroundColor(configuration_, static_cast<std::int32_t>(ColorDialog1.Color()));
}

}  // namespace pawnsmith
