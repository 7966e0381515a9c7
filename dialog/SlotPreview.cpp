// The 3D preview: each slot's part as plain polygons, placed where the figure puts it, and the
// mouse on the view.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "config/ColorMaterials.h"
#include "dialog/MinifigWindow.h"
#include "base/Errors.h"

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

scene::Vec3 PointOf(const TDATElement& element, int point) {
  return {static_cast<float>(element.Matrix(point, 0)), static_cast<float>(element.Matrix(point, 1)),
          static_cast<float>(element.Matrix(point, 2))};
}

// Material names are looked up per polygon; parts come in long runs of one colour.
class MaterialNameCache {
public:
  const std::string& NameOf(std::int32_t color) {
    if (!valid_ || color != color_) {
      color_ = color;
      name_ = ColorMaterialName(color);
      valid_ = true;
    }
    return name_;
  }

private:
  bool valid_ = false;
  std::int32_t color_ = 0;
  std::string name_;
};

void AddPreviewPolygon(scene::DummyCube& previewObject, MaterialNameCache& names,
                       const TDATElement& polygon, int points) {
  std::array<scene::Vec3, 4> nodes;
  for (int p = 0; p < points; ++p) nodes[static_cast<std::size_t>(p)] = PointOf(polygon, p);
  previewObject.Polygons().Add(polygon.Color, names.NameOf(polygon.Color),
                               std::span<const scene::Vec3>(nodes.data(), static_cast<std::size_t>(points)));
}

}  // namespace

void TfrmMinifig::LoadSlotPreview(const TDATSubPart& slotPart, scene::DummyCube& previewObject) {
  DATModel1.Clear();
  previewObject.Polygons().Clear();
  previewObject.Edges().Clear();
  if (slotPart.SubPart().empty() || slotPart.SubPart() == "DUMMY") return;

  // One reference in colour 16 at the origin: colour 16 survives on the part's own polygons,
  // which then take the slot's colour.
  const std::string partFile = slotPart.FullFileName();
  DATModel1.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + partFile);

  // A part file that references itself, directly or through others, would otherwise grow the
  // model until memory runs out.
  ReferenceLoops loops;
  auto resolve = [&](int index) {
    try {
      return DATModel1.ResolveSubfile(index);
    } catch (const ECircularReference& loop) {
      loops.Add(loop.what());
      return false;
    }
  };

  MaterialNameCache names;
  try {
    resolve(0);
    // The count grows as references are resolved; a replaced reference's place holds the first
    // element of its file, which is examined next.
    for (int i = 0; i < DATModel1.Count();) {
      const TDATType& element = DATModel1.Elements(i);
      if (dynamic_cast<const TDATSubPart*>(&element)) {
        if (!resolve(i)) ++i;
        continue;
      }
      if (const auto* triangle = dynamic_cast<const TDATTriangle*>(&element))
        AddPreviewPolygon(previewObject, names, *triangle, 3);
      else if (const auto* quad = dynamic_cast<const TDATQuad*>(&element))
        AddPreviewPolygon(previewObject, names, *quad, 4);
      else if (const auto* line = dynamic_cast<const TDATLine*>(&element))
        previewObject.Edges().Add(line->Color, names.NameOf(line->Color), PointOf(*line, 0), PointOf(*line, 1));
      ++i;
    }
  } catch (...) {
    loops.Report(App(), partFile);
    throw;
  }
  loops.Report(App(), partFile);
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
