// The scene tree: transforms, the walk a renderer makes, materials and the viewer's redraws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/Scene.h"
#include "scene/gl/SceneViewer.h"
#include "toolkit/ui/Form.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"

namespace pawnsmith::scene {
namespace {

// A slot placement in the preview's form: the rows are the columns of the LDraw matrix.
Matrix4 Placement(const float rm[3][3], const Vec3& position) {
  // Points are row vectors here, multiplied from the left, so the LDraw matrix goes in transposed.
  Matrix4 m = Matrix4::Identity();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m(row, column) = rm[column][row];
  // The position fills the last row, which is where row vectors take their translation from.
  m.m[3] = {position.X, position.Y, position.Z, 1};
  return m;
}

TEST(SceneTransforms, AChildIsPlacedWithinItsParent) {
  Scene scene;
  auto& parent = scene.Root().AddChild<DummyCube>("Torso");
  auto& child = parent.AddChild<DummyCube>("Neck");
  // LDraw: a quarter turn about Y (x' = z, z' = -x), then moved by (0, -24, 0).
  const float turn[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  parent.SetLocalTransform(Placement(turn, {0, -24, 0}));
  // The child's position is given in the parent's space, so the parent's turn and move both apply
  // to it.
  child.SetPosition({10, 0, 0});
  // The child's origin lands where the LDraw matrix takes (10, 0, 0): (0, 0, -10), then moved.
  const Vec3 origin = child.WorldPosition();
  EXPECT_NEAR(origin.X, 0, 1e-5);
  EXPECT_NEAR(origin.Y, -24, 1e-5);
  EXPECT_NEAR(origin.Z, -10, 1e-5);
  // A point off the child's origin shows the direction of the turn: (0, 0, 5) becomes (10, 0, 5)
  // in the parent, and the turn takes that to x = 5, z = -10. A transposed matrix would give -5
  // and 10.
  const Vec3 p = TransformPoint({0, 0, 5}, child.WorldTransform());
  EXPECT_NEAR(p.X, 5, 1e-5);
  EXPECT_NEAR(p.Z, -10, 1e-5);

  // A transform times its inverse must give the identity, here for a turn and a move together.
  const Matrix4 inverse = InverseAffine(child.WorldTransform());
  const Matrix4 identity = child.WorldTransform() * inverse;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(identity(r, c), r == c ? 1 : 0, 1e-5) << r << "," << c;
}

TEST(SceneTransforms, TheRendererWalkSkipsHiddenBranches) {
  Scene scene;
  auto& hip = scene.Root().AddChild<DummyCube>("Hip");
  auto& leg = hip.AddChild<DummyCube>("LLeg");
  // Only this object is hidden; its child is never hidden itself, yet the walk must leave it out
  // too.
  auto& hidden = scene.Root().AddChild<DummyCube>("HatAcc");
  hidden.AddChild<DummyCube>("UnderHidden");
  scene.Root().AddChild<Camera>("GLCamera1");
  hip.SetPosition({0, 32, 0});
  leg.SetPosition({10, 12, 0});
  hidden.SetVisible(false);

  std::vector<std::string> names;
  std::vector<Vec3> origins;
  scene.ForEachGroup([&](const DummyCube& group, const Matrix4& world) {
    names.push_back(group.Name());
    origins.push_back(world.Row(3));
  });
  // The root comes first with its empty name, and a parent comes before its child. The camera is
  // missing because the walk hands over only DummyCube objects.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Hip", "LLeg"}));
  // World positions add up along the branch: y is 32 + 12 = 44.
  EXPECT_EQ(origins[2], (Vec3{10, 44, 0}));
  EXPECT_EQ(&scene.Get<DummyCube>("LLeg"), &leg);
  // Get checks the type as well as the name, so an existing object asked for as the wrong type
  // throws just as an unknown name does.
  EXPECT_THROW(scene.Get<Camera>("LLeg"), Error);
  EXPECT_THROW(scene.Get<DummyCube>("Nobody"), Error);
}

TEST(SceneMaterials, EachNameResolvesToItsLibraryMaterialOrToNone) {
  Scene scene;
  // Only Color4 is put in the library; the second polygon's name has no material yet.
  scene.Materials().Add("Color4").Front.Diffuse = {0.8f, 0, 0, 1};
  auto& head = scene.Root().AddChild<DummyCube>("Head");
  head.Polygons().Add(4, "Color4", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  head.Polygons().Add(0x2FF0000, "Color50266112", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // The result has one entry per name in the scene's table and is indexed by the material id in a
  // polygon's record. A name without a library material gives null, which a caller must check for.
  const auto materials = scene.ResolveMaterials();
  ASSERT_EQ(materials.size(), 2u);
  const auto& records = head.Polygons().Records();
  ASSERT_NE(materials[records[0].Material], nullptr);
  EXPECT_EQ(materials[records[0].Material]->Front.Diffuse.Red, 0.8f);
  EXPECT_EQ(materials[records[1].Material], nullptr);
  // A material made later is found by the next resolve.
  scene.Materials().Add("Color50266112");
  EXPECT_NE(scene.ResolveMaterials()[records[1].Material], nullptr);
}

TEST(SceneSubscriptions, ASubscriptionMayOutliveItsScene) {
  // Declared outside the block so that the scene is destroyed first; the Reset afterwards must not
  // reach into the dead scene.
  Subscription subscription;
  int reports = 0;
  {
    Scene scene;
    subscription = scene.Subscribe([&] { ++reports; });
    scene.Root().AddChild<DummyCube>("Hip").SetPosition({1, 2, 3});
    // Adding the child is one report and moving it is the other. Neither the scene's end nor the
    // late Reset adds a third.
    EXPECT_EQ(reports, 2);
  }
  subscription.Reset();
  EXPECT_EQ(reports, 2);
}

TEST(SceneSubscriptions, AListenerMayUnsubscribeWhileItIsTold) {
  Scene scene;
  int first = 0, second = 0;
  Subscription a;
  // The listener captures the subscription by reference, so it must be declared first and assigned
  // afterwards. Reset is the listener's last step.
  a = scene.Subscribe([&] {
    ++first;
    a.Reset();
  });
  Subscription b = scene.Subscribe([&] { ++second; });
  // In the first round the first listener drops out while the round is running, and the second
  // must still be told. The second round reaches only the second listener, hence 1 and 2.
  scene.StructureChanged();
  scene.StructureChanged();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

// The viewer sits on a headless form, and its change hook records each aspect it reports. The hook
// is set in SetUp, when every member exists, as it writes to the vector declared last.
class ViewerFixture : public ::testing::Test {
protected:
  void SetUp() override {
    viewer.SetChangeHook([&](ui::Component&, ui::Aspect a) { aspects.push_back(a); });
  }
  ui::HeadlessApplication app;
  ui::Form form{"frmMinifig", app};
  Scene scene;
  DummyCube& target = scene.Root().AddChild<DummyCube>("Target");
  Camera& camera = target.AddChild<Camera>("GLCamera1");
  SceneViewer& viewer = form.Add<SceneViewer>("GLSceneViewer1");
  std::vector<ui::Aspect> aspects;
};

TEST_F(ViewerFixture, TheViewerRedrawsWhenItsSceneChangesOrItsBackgroundDoes) {
  viewer.SetCamera(&camera);
  // Drops whatever setting the camera reported, so that only the changes below are counted.
  aspects.clear();
  camera.SetPosition({50, 0, -280});
  // This line makes two repaints, one for the new child and one for its polygon; with the camera's
  // move before it that makes three.
  target.AddChild<DummyCube>("Hip").Polygons().Add(16, "Color16", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  viewer.SetBackgroundColor(ui::MakeColorRef(0, 0, 255));
  // Setting the same colour again must report nothing, so a single Background entry is expected.
  viewer.SetBackgroundColor(ui::MakeColorRef(0, 0, 255));
  EXPECT_EQ(aspects, (std::vector<ui::Aspect>{ui::Aspect::Repaint, ui::Aspect::Repaint, ui::Aspect::Repaint,
                                              ui::Aspect::Background}));
  EXPECT_EQ(viewer.BackgroundColor(), 0xFF0000u);  // blue sits in the third byte

  // Without a camera the viewer must no longer follow the scene, so the move below leaves the list
  // empty.
  viewer.SetCamera(nullptr);
  aspects.clear();
  camera.SetPosition({0, 0, 0});
  EXPECT_TRUE(aspects.empty());
}

TEST_F(ViewerFixture, TheViewerTakesMouseInputLikeAnyPaintBox) {
  std::vector<int> turns;
  viewer.SetCamera(&camera);
  camera.SetTargetObject(&target);
  camera.SetPosition({0, 0, -100});
  camera.SetUp({0, -1, 0});
  int lastX = 0;
  viewer.OnMouseDown = [&](ui::Control&, const ui::MouseEvent& e) { lastX = e.X; };
  viewer.OnMouseMove = [&](ui::Control&, const ui::MouseEvent& e) {
    // Turns the camera only when the left button is the whole shift state, so a drag with Ctrl
    // held does nothing.
    if (e.Shift.Only(ui::ShiftState::Left)) {
      turns.push_back(lastX - e.X);
      camera.MoveAroundTarget(0, static_cast<float>(lastX - e.X));
    }
    // Updated on every move, turning or not, so each turn is the step since the last event and not
    // since the button went down.
    lastX = e.X;
  };
  app.SetDriver([](ui::HeadlessUser& u) {
    // Ten steps over ten pixels move one pixel each, so every move gives lastX - e.X = -1. The
    // second drag holds Ctrl and must add no turns.
    u.Drag("GLSceneViewer1", 0, 0, 10, 0, 10);
    u.Drag("GLSceneViewer1", 10, 0, 20, 0, 10, ui::MouseButton::Left, ui::ShiftState::Ctrl);
  });
  // The driver's input is played while the form is shown, so the results are checked only after
  // this call.
  form.ShowModal();
  EXPECT_EQ(turns, std::vector<int>(10, -1));
  const Vec3 p = camera.Position();
  // Ten turns of one degree take the camera from (0, 0, -100) to x = -100 * sin(10 degrees), about
  // -17.4.
  EXPECT_NEAR(p.X, -100 * std::sin(10 * 3.14159265f / 180), 1e-3);
}

}  // namespace
}  // namespace pawnsmith::scene
