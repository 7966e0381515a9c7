// The dialog's preview and pawnsmith render build one figure scene: for the same figure, the scene
// render makes holds the dialog's camera, light, target and slot objects, each part placed and
// loaded alike; and a picture of the preview's size at the preview's view sees what the preview
// sees, though render finds its camera from view angles: both frame the same figure alike.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figure/SlotTable.h"
#include "preview/ColorMaterials.h"
#include "preview/FigureScene.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

class FigureSceneTest : public OpenedDialogTest {};

// The scene pawnsmith render draws for the dialog's figure, at the preview's size and view.
struct RenderedScene {
  scene::Scene Scene;
  FigureScene Figure{Scene};
  std::vector<std::string> Loops;
  explicit RenderedScene(const TDATMinifig& figure) {
    CreateColorMaterials(Scene.Materials());
    ShowFigureParts(Figure, figure, Loops);
    Figure.FrameView(PreviewView(), kPreviewWidth, kPreviewHeight);
  }
};

void ExpectNear(const scene::Vec3& actual, const scene::Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
  EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

TEST_F(FigureSceneTest, RenderBuildsTheDialogsCameraLightAndTargetFromTheSameFacts) {
  const RenderedScene rendered(dialog->DATMinifig1);
  const FigureScene& render = rendered.Figure;
  EXPECT_EQ(&dialog->Target, &dialog->FigureScene1.Target());
  EXPECT_EQ(&dialog->GLCamera1, &dialog->FigureScene1.Camera());
  EXPECT_EQ(&dialog->GLLightSource1, &dialog->FigureScene1.Light());
  EXPECT_EQ(dialog->GLSceneViewer1.GetCamera(), &dialog->GLCamera1);

  // Framed alike, to the rounding of the view's angles (a unit in the last place under wine).
  ExpectNear(render.Target().Position(), dialog->Target.Position(), 1e-3f);
  EXPECT_EQ(render.Camera().Direction(), dialog->GLCamera1.Direction());
  EXPECT_EQ(render.Camera().Up(), dialog->GLCamera1.Up());
  EXPECT_EQ(render.Camera().DepthOfView(), dialog->GLCamera1.DepthOfView());
  EXPECT_EQ(render.Camera().TargetObject(), &render.Target());
  EXPECT_EQ(render.Light().Parent(), &render.Camera());
  EXPECT_EQ(render.Light().LocalTransform(), dialog->GLLightSource1.LocalTransform());
  EXPECT_EQ(render.Light().ConstAttenuation, dialog->GLLightSource1.ConstAttenuation);
  EXPECT_EQ(render.Light().SpotCutOff, dialog->GLLightSource1.SpotCutOff);
  // Found from the view's angles and the picture's size, the camera frames the figure where the
  // dialog's starts, with its lens.
  ExpectNear(render.Camera().Position(), dialog->GLCamera1.Position(), 1e-3f);
  EXPECT_NEAR(render.Camera().FocalLength(), dialog->GLCamera1.FocalLength(), 1e-4f);
  ExpectNear(render.Camera().WorldPosition(), dialog->GLCamera1.WorldPosition(), 1e-3f);
}

TEST_F(FigureSceneTest, EachSlotIsTheSameObjectPlacedAndLoadedAlike) {
  const RenderedScene rendered(dialog->DATMinifig1);
  EXPECT_TRUE(rendered.Loops.empty());
  int shown = 0;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const scene::DummyCube& mine = *dialog->Row(slot).Preview;
    const scene::DummyCube& theirs = rendered.Figure.SlotObject(slot);
    EXPECT_EQ(&mine, &dialog->FigureScene1.SlotObject(slot));
    EXPECT_EQ(mine.Name(), std::string(Facts(slot).Preview));
    EXPECT_EQ(theirs.Name(), mine.Name());
    EXPECT_EQ(theirs.Polygons().Count(), mine.Polygons().Count());
    EXPECT_EQ(theirs.Edges().Count(), mine.Edges().Count());
    if (!SlotHoldsPart(dialog->DATMinifig1.Slot(slot))) continue;
    ++shown;
    EXPECT_GT(mine.Polygons().Count(), 0);
    EXPECT_EQ(theirs.LocalTransform(), mine.LocalTransform());
    EXPECT_EQ(theirs.LocalTransform(), ScenePlacement(dialog->DATMinifig1.Slot(slot)));
    EXPECT_EQ(theirs.Polygons().MainMaterial().has_value(), mine.Polygons().MainMaterial().has_value());
  }
  EXPECT_GE(shown, 9);  // the default figure's body
}

// The placement is the LDraw matrix transposed into row vectors, the position in the fourth row:
// a point placed by the scene lands where LDraw's M p + t puts it.
TEST_F(FigureSceneTest, ThePlacementPutsAPointWhereLDrawPutsIt) {
  const TDATSubPart& arm = dialog->DATMinifig1.Slot(SlotRightArm);
  const scene::Matrix4 placement = ScenePlacement(arm);
  const scene::Vec3 p{3, -7, 11};
  const double local[3] = {p.X, p.Y, p.Z};
  const scene::Vec3 placed = scene::TransformPoint(p, placement);
  const double origin[3] = {static_cast<double>(arm.X()), static_cast<double>(arm.Y()), static_cast<double>(arm.Z())};
  const float got[3] = {placed.X, placed.Y, placed.Z};
  for (int row = 0; row < 3; ++row) {
    double expected = origin[row];
    for (int column = 0; column < 3; ++column) expected += static_cast<double>(arm.Matrix(row, column)) * local[column];
    EXPECT_NEAR(got[row], expected, 1e-3) << row;
  }
}

}  // namespace
}  // namespace pawnsmith::test
