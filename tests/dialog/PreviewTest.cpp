// The 3D preview on real parts: polygons and materials, placement, orbit and background.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/ldraw/PreviewReference.h"

namespace pawnsmith::test {
namespace {

// Tolerance runs parallel to Points. It stays empty for a polygon beyond the reference's last one,
// which the size check in the head test then reports.
struct ExpectedPolygon {
  int Color;
  std::vector<scene::Vec3> Points;
  std::vector<double> Tolerance;  // per point
};

// The part as plain triangles and quadrilaterals, flattened on its own model: the polygons the
// preview must show, in order, each point as the model places it or within the rounding that the
// model's copies of elements through their text add.
std::vector<ExpectedPolygon> FlattenedPolygons(const std::string& fileName) {
  std::vector<ReferenceShape> standard = ReferenceFlatten(fileName);
  // Types 3 and 4 are triangles and quadrilaterals. With the rest gone, entry k here belongs to
  // the k-th polygon collected below, so both walks must meet the polygons in the same order. Only
  // the tolerances come from here; the points come from the model.
  std::erase_if(standard, [](const ReferenceShape& shape) { return shape.LineType != 3 && shape.LineType != 4; });
  TDATModel model;
  model.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + fileName);
  std::vector<ExpectedPolygon> polygons;
  // The index moves on only past elements that stay. After a reference is resolved, i is kept so
  // that what now stands there is looked at next, and nested references unfold in turn. One that
  // cannot be resolved counts as no polygon and is passed over.
  for (int i = 0; i < model.Count();) {
    TDATType& element = model.Elements(i);
    if (dynamic_cast<TDATSubPart*>(&element) && model.ResolveSubfile(i)) continue;
    const int points = dynamic_cast<TDATTriangle*>(&element) ? 3 : dynamic_cast<TDATQuad*>(&element) ? 4 : 0;
    if (points) {
      const auto& polygon = static_cast<TDATElement&>(element);
      ExpectedPolygon expected{polygon.Color, {}, {}};
      // Row p of the element's matrix holds the coordinates of point p; they are narrowed to
      // float, the precision of the scene.
      for (int p = 0; p < points; ++p)
        expected.Points.push_back({static_cast<float>(polygon.Matrix(p, 0)), static_cast<float>(polygon.Matrix(p, 1)),
                                   static_cast<float>(polygon.Matrix(p, 2))});
      if (polygons.size() < standard.size())
        for (std::size_t p = 0; p < expected.Points.size(); ++p) {
          const ReferenceShape& shape = standard[polygons.size()];
          expected.Tolerance.push_back(static_cast<double>(shape.RoundingBound[p] + FloatAllowance(shape.Magnitude[p])));
        }
      polygons.push_back(expected);
    }
    ++i;
  }
  return polygons;
}

// The part's edge lines (type 2) after flattening, as colour numbers in order.
std::vector<int> FlattenedLineColors(const std::string& fileName) {
  TDATModel model;
  model.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + fileName);
  std::vector<int> colors;
  for (int i = 0; i < model.Count();) {
    TDATType& element = model.Elements(i);
    if (dynamic_cast<TDATSubPart*>(&element) && model.ResolveSubfile(i)) continue;
    if (const auto* line = dynamic_cast<TDATLine*>(&element)) colors.push_back(line->Color);
    ++i;
  }
  return colors;
}

class PreviewTest : public OpenedDialogTest {
protected:
  const scene::PolygonStore& Polygons(int slot) const { return dialog->Row(slot).Preview->Polygons(); }

  // Finds the entry by its file name, ignoring case, and skips entries without one. FAIL ends just
  // this helper, so a calling test runs on after the failure is recorded.
  void ChoosePart(std::string_view box, std::string_view file) {
    const auto& combo = dialog->Get<ui::ComboBox>(box);
    for (int i = 0; i < combo.ItemCount(); ++i) {
      const auto name = PartEntryFileName(combo.Item(i));
      if (name && EqualsNoCase(*name, file)) return User().Select(box, i);
    }
    FAIL() << std::string(box) << " offers no part " << std::string(file);
  }
};

TEST_F(PreviewTest, APrintedHeadKeepsItsPrintAndShowsTheRestInTheHeadColour) {
  const auto expected = FlattenedPolygons("3626BP01.DAT");
  // A reference to the live store: the loop after the colour change sees the new materials through
  // it.
  const scene::PolygonStore& head = Polygons(SlotHead);
  ASSERT_EQ(head.Count(), static_cast<int>(expected.size()));
  int main = 0, printed = 0;
  for (int i = 0; i < head.Count(); ++i) {
    const scene::PolygonView polygon = head.At(i);
    const ExpectedPolygon& want = expected[static_cast<std::size_t>(i)];
    ASSERT_EQ(polygon.Tag, want.Color) << i;
    ASSERT_EQ(polygon.Points.size(), want.Points.size()) << i;
    ASSERT_EQ(want.Tolerance.size(), want.Points.size()) << i;
    for (std::size_t p = 0; p < want.Points.size(); ++p) {
      EXPECT_NEAR(polygon.Points[p].X, want.Points[p].X, want.Tolerance[p]) << i;
      EXPECT_NEAR(polygon.Points[p].Y, want.Points[p].Y, want.Tolerance[p]) << i;
      EXPECT_NEAR(polygon.Points[p].Z, want.Points[p].Z, want.Tolerance[p]) << i;
    }
    // Colour 16 stands for the colour of the part's slot, 14 at the start, while a polygon of
    // another colour keeps its own: tag 0 would be Color0.
    if (polygon.Tag == 16) {
      ++main;
      EXPECT_EQ(polygon.MaterialName, "Color14") << i;
    } else {
      ++printed;
      EXPECT_EQ(polygon.MaterialName, "Color" + std::to_string(polygon.Tag)) << i;
    }
  }
  // Without both counts the test would pass on a head that has no print, or nothing but print.
  EXPECT_GT(main, 0);
  EXPECT_GT(printed, 0);

  User().SelectEntry("cboHeadC", "Red");
  for (int i = 0; i < head.Count(); ++i) {
    const scene::PolygonView polygon = head.At(i);
    EXPECT_EQ(polygon.MaterialName, polygon.Tag == 16 ? "Color4" : "Color" + std::to_string(polygon.Tag)) << i;
  }
}

TEST_F(PreviewTest, OnlyTheSlotsThatHoldAPartAtStartShowOne) {
  for (int slot : {SlotHips, SlotTorso, SlotLeftLeg, SlotRightLeg, SlotHead, SlotRightArm, SlotLeftArm,
                   SlotRightHand, SlotLeftHand})
    EXPECT_GT(Polygons(slot).Count(), 0) << slot;
  for (int slot : {SlotHatAccessory, SlotHat, SlotNeckwear, SlotLeftTool, SlotRightTool, SlotLeftFootwear,
                   SlotRightFootwear})
    EXPECT_EQ(Polygons(slot).Count(), 0) << slot;
}

TEST_F(PreviewTest, APartOfPrimitivesShowsTheirPolygonsButNotTheirLines) {
  // The lightsaber blade: two discs and a cylinder under P, and edge lines that are not drawn.
  User().SelectEntry("cboLToolC", "Blue");  // before the part
  // The slot was empty when its colour was chosen, so the part has to take up that colour as it
  // comes in.
  ChoosePart("cboLTool", "30374");
  const scene::PolygonStore& tool = Polygons(SlotLeftTool);
  ASSERT_EQ(tool.Count(), 48);
  int triangles = 0;
  for (int i = 0; i < tool.Count(); ++i) {
    const scene::PolygonView polygon = tool.At(i);
    triangles += polygon.Points.size() == 3;
    EXPECT_EQ(polygon.Tag, 16);
    EXPECT_EQ(polygon.MaterialName, "Color1");
  }
  // Of the 48 polygons 32 are triangles, 16 for each disc, and the 16 others are the cylinder's
  // sides.
  EXPECT_EQ(triangles, 32);
}

TEST_F(PreviewTest, APartsEdgeLinesComeWithItAndGoWithIt) {
  ChoosePart("cboLTool", "30374");
  const auto expected = FlattenedLineColors("30374.dat");
  ASSERT_FALSE(expected.empty());
  const scene::EdgeStore& edges = dialog->Row(SlotLeftTool).Preview->Edges();
  ASSERT_EQ(edges.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < edges.Count(); ++i) EXPECT_EQ(edges.Records()[static_cast<std::size_t>(i)].Tag, expected[static_cast<std::size_t>(i)]) << i;

  User().SelectEntry("cboLTool", "None");
  EXPECT_EQ(edges.Count(), 0);
}

TEST_F(PreviewTest, EveryPreviewObjectStandsWhereItsSlotIsPlaced) {
  User().ReplaceText("txtHead", "30");
  User().ReplaceText("txtRArm", "45");
  for (int slot = 0; slot < 16; ++slot) {
    const TDATSubPart& part = dialog->DATMinifig1.Slot(slot);
    // The scene multiplies row vectors, so its matrix is the transpose of the part's and the
    // offset stands in row 3: the part's entry (0, 2) is the scene's (2, 0). Both sides are
    // narrowed to float in the same way, so the test can ask for exact equality.
    const scene::Matrix4& transform = dialog->Row(slot).Preview->LocalTransform();
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        EXPECT_EQ(transform(row, column), static_cast<float>(part.Matrix(column, row))) << slot;
    EXPECT_EQ(transform.Row(3), (scene::Vec3{static_cast<float>(part.X()), static_cast<float>(part.Y()),
                                             static_cast<float>(part.Z())}))
        << slot;
    EXPECT_EQ(transform(0, 3), 0);
    EXPECT_EQ(transform(3, 3), 1);
  }
  // The head really turned: its matrix is no longer the identity.
  EXPECT_NE(dialog->Row(SlotHead).Preview->LocalTransform()(0, 2), 0);
}

// Where a camera set up like the dialog's stands after these orbits (pitch, turn).
scene::Vec3 OrbitedCamera(std::initializer_list<std::pair<float, float>> moves) {
  // The reference scene holds no figure and does no framing, just the orbit. The camera is a child
  // of its target, so Position is the offset from the target, wherever that stands.
  scene::Scene reference;
  auto& target = reference.Root().AddChild<scene::DummyCube>("Target");
  target.SetPosition({0, -25, 0});
  auto& camera = target.AddChild<scene::Camera>("Camera");
  camera.SetPosition({50, 0, -280});
  camera.SetDirection({0, 0, 1});
  // LDraw's Y axis points down, so up is -Y.
  camera.SetUp({0, -1, 0});
  camera.SetTargetObject(&target);
  for (const auto& [pitch, turn] : moves) camera.MoveAroundTarget(pitch, turn);
  return camera.Position();
}

// The camera looks from the orbit's direction: framing moves it nearer or farther and moves the
// target, never the direction of view.
void ExpectSameDirection(const scene::Vec3& a, const scene::Vec3& b) {
  // Scaling to unit length removes the distance that framing changes: (50, 0, -280) and (100, 0,
  // -560) both give about (0.176, 0, -0.984).
  const scene::Vec3 u = scene::Normalized(a), v = scene::Normalized(b);
  EXPECT_NEAR(u.X, v.X, 1e-4);
  EXPECT_NEAR(u.Y, v.Y, 1e-4);
  EXPECT_NEAR(u.Z, v.Z, 1e-4);
}

TEST_F(PreviewTest, OnlyAPlainLeftDragOrbitsTheCamera) {
  const scene::Vec3 start = dialog->GLCamera1.Position();
  struct Case {
    const char* What;
    ui::MouseButton Button;
    unsigned Modifiers;
  };
  for (const Case& c : std::vector<Case>{{"ctrl", ui::MouseButton::Left, ui::ShiftState::Ctrl},
                                         {"shift", ui::MouseButton::Left, ui::ShiftState::Shift},
                                         {"alt", ui::MouseButton::Left, ui::ShiftState::Alt},
                                         {"right button", ui::MouseButton::Right, 0},
                                         {"middle button", ui::MouseButton::Middle, 0}}) {
    User().Drag("GLSceneViewer1", 20, 20, 60, 50, 4, c.Button, c.Modifiers);
    EXPECT_EQ(dialog->GLCamera1.Position(), start) << c.What;
    // The mouse position is followed even when no orbit takes place; otherwise the next orbit
    // would start with a jump from an old position.
    EXPECT_EQ(dialog->LastMouseX, 60);
    EXPECT_EQ(dialog->LastMouseY, 50);
  }

  // 10 pixels to the right turn by -10 degrees; a plain move goes on from the last position.
  User().MouseMove("GLSceneViewer1", 70, 50, ui::ShiftState::Left);
  ExpectSameDirection(dialog->GLCamera1.Position(), OrbitedCamera({{0, -10}}));
  // An orbit that did nothing in both scenes would pass the comparison above, so the camera must
  // also have moved visibly.
  EXPECT_GT(std::fabs(dialog->GLCamera1.Position().X - start.X), 10);
}

TEST_F(PreviewTest, DraggingPitchesByTheVerticalAndTurnsByTheHorizontalDistance) {
  User().Drag("GLSceneViewer1", 100, 100, 110, 100, 5);
  // Ten pixels in five steps reach the camera as five turns of -2 degrees, and the reference
  // repeats them one by one.
  ExpectSameDirection(dialog->GLCamera1.Position(), OrbitedCamera({{0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}}));
  // The press at (50, 50) has to set the last position anew, as the drag before ended at (110,
  // 100). Moving 15 pixels up then pitches by +15, on top of the earlier turns.
  User().Drag("GLSceneViewer1", 50, 50, 50, 35);
  ExpectSameDirection(dialog->GLCamera1.Position(),
                      OrbitedCamera({{0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {15, 0}}));
}

TEST_F(PreviewTest, DoubleClickSavesTheChosenBackgroundAndKeepsTheRestOfTheFile) {
  app.AnswerColorDialog(0x112233);
  User().DoubleClick("GLSceneViewer1", 5, 5);
  ASSERT_EQ(app.ColorDialogs().size(), 1u);
  EXPECT_EQ(app.ColorDialogs()[0].Preset, 0x404040u);
  EXPECT_EQ(dialog->GLSceneViewer1.BackgroundColor(), 0x112233u);
  std::string expected = kTestMiniPart;
  // The 14 characters of Color=0x404040 are replaced; the new colour is written in decimal,
  // 0x112233 being 1122867.
  expected.replace(expected.find("Color=0x404040"), 14, "Color=1122867");
  EXPECT_EQ(ReadTextFile(host.MiniPartPath()), expected);

  // A cancel writes the colour the view shows.
  WriteTextFile(host.MiniPartPath(), kTestMiniPart);
  // The old file has been put back, so only a write after the cancel can bring the new colour into
  // it.
  app.CancelColorDialog();
  User().DoubleClick("GLSceneViewer1", 5, 5);
  EXPECT_EQ(dialog->GLSceneViewer1.BackgroundColor(), 0x112233u);
  EXPECT_EQ(ReadTextFile(host.MiniPartPath()), expected);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(PreviewTest, ABackgroundThatCannotBeSavedIsReportedAndStillShown) {
  // The whole folder goes, so the file has no place to be written.
  std::filesystem::remove_all(host.MiniPartPath().parent_path());
  app.AnswerColorDialog(0x0000FF);
  User().DoubleClick("GLSceneViewer1", 5, 5);
  EXPECT_EQ(dialog->GLSceneViewer1.BackgroundColor(), 0x0000FFu);
  ASSERT_EQ(app.Messages().size(), 1u);
  EXPECT_NE(app.Messages()[0].Text.find("MiniPart.ini"), std::string::npos) << MessagesText(app);
}

}  // namespace
}  // namespace pawnsmith::test
