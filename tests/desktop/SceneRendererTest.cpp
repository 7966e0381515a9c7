// The OpenGL renderer, drawn offscreen under the virtual display's Mesa: background, lighting of
// both faces, mirrored parts, translucency over and behind opaque parts, unknown materials and
// the view's orientation, with the preview's own camera and light.
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>
#include <memory>

#include "scene/gl/SceneRenderer.h"
#include "scene/LightSource.h"
#include "tests/desktop/QtTestSupport.h"
#include "tests/desktop/XvfbServer.h"

namespace pawnsmith::test {
namespace {

using scene::Matrix4;
using scene::Vec3;

constexpr int kWidth = 177, kHeight = 249;  // the preview's size
constexpr ui::ColorRef kBackground = 0x00336699;

class SceneRendererTest : public ::testing::Test {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_TEST_DISPLAY();
    TestQApplication();
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    ASSERT_TRUE(context->create());
    surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(context->format());
    surface->create();
    ASSERT_TRUE(context->makeCurrent(surface.get()));
    QOpenGLFramebufferObjectFormat fboFormat;
    fboFormat.setAttachment(QOpenGLFramebufferObject::Depth);
    fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, fboFormat);

    // The preview's camera and light.
    target = &scene.Root().AddChild<scene::DummyCube>("Target");
    target->SetPosition({0, -25, 0});
    camera = &target->AddChild<scene::Camera>("GLCamera1");
    camera->SetPosition({50, 0, -280});
    camera->SetDirection({0, 0, 1});
    camera->SetUp({0, -1, 0});
    camera->SetDepthOfView(400);
    camera->SetFocalLength(50);
    camera->SetTargetObject(target);
    camera->AddChild<scene::LightSource>("GLLightSource1");
    AddMaterial("Red", {0.8f, 0, 0, 1}, scene::Blending::Opaque);
    AddMaterial("Glass", {0, 0, 1, 110 / 255.0f}, scene::Blending::Transparency);
  }

  void TearDown() override {
    fbo.reset();
    if (context) context->doneCurrent();
  }

  void AddMaterial(const std::string& name, scene::ColorRGBA color, scene::Blending blend) {
    scene::Material& m = scene.Materials().Add(name);
    m.Front.Ambient = m.Front.Diffuse = color;
    m.Back = m.Front;
    m.Blend = blend;
  }

  // A 40 x 40 square around the camera's target at depth z, facing the camera (or away).
  scene::DummyCube& AddSquare(const std::string& name, const std::string& material, float z, bool reversed = false,
                              float centreY = -25) {
    auto& group = scene.Root().AddChild<scene::DummyCube>(name);
    const float top = centreY - 20, bottom = centreY + 20;
    if (reversed)
      group.Polygons().Add(16, material, {{-20, top, z}, {-20, bottom, z}, {20, bottom, z}, {20, top, z}});
    else
      group.Polygons().Add(16, material, {{-20, top, z}, {20, top, z}, {20, bottom, z}, {-20, bottom, z}});
    return group;
  }

  QImage Draw() {
    fbo->bind();
    renderer.Render(scene, camera, kBackground, {kWidth, kHeight});
    QImage image = fbo->toImage();
    fbo->release();
    return image;
  }

  // Where the camera's target shows: the middle of the view.
  static QColor Middle(const QImage& image) { return image.pixelColor(kWidth / 2, kHeight / 2); }

  std::unique_ptr<QOpenGLContext> context;
  std::unique_ptr<QOffscreenSurface> surface;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
  scene::Scene scene;
  scene::DummyCube* target = nullptr;
  scene::Camera* camera = nullptr;
  gl::SceneRenderer renderer;
};

TEST_F(SceneRendererTest, ClearsToTheBackgroundColour) {
  const QImage image = Draw();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(Middle(image), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(renderer.LastFrame().Lights, 1);
}

TEST_F(SceneRendererTest, BothFacesAreLitFromTheCamera) {
  struct Case {
    const char* name;
    bool reversed;
    Matrix4 transform;
  };
  Matrix4 mirror = Matrix4::Identity();
  mirror(0, 0) = -1;  // a mirrored part, as LDraw's matrices allow
  const Case cases[] = {{"front", false, Matrix4::Identity()},
                        {"back", true, Matrix4::Identity()},
                        {"mirrored", false, mirror}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& square = AddSquare(c.name, "Red", 0, c.reversed);
    square.SetLocalTransform(c.transform);
    const QColor middle = Middle(Draw());
    // Lit almost head-on: well above the 20 % the ambient light alone would give (41).
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 20);
    EXPECT_LT(middle.blue(), 20);
    square.SetVisible(false);
  }
}

TEST_F(SceneRendererTest, TranslucentPartsBlendOverOpaqueOnesWhateverTheirOrder) {
  // The glass comes first in the scene and nearer the camera; the red square behind it still shows
  // through, and the glass still tints it.
  AddSquare("Glass", "Glass", -20);
  AddSquare("Red", "Red", 0);
  const QColor middle = Middle(Draw());
  EXPECT_GT(middle.red(), 90);
  EXPECT_LT(middle.red(), 200);
  EXPECT_GT(middle.blue(), 60);
  EXPECT_EQ(renderer.LastFrame().OpaquePolygons, 1);
  EXPECT_EQ(renderer.LastFrame().TranslucentPolygons, 1);
}

TEST_F(SceneRendererTest, TranslucentPartsBehindOpaqueOnesAreHidden) {
  AddSquare("Glass", "Glass", 20);
  AddSquare("Red", "Red", 0);
  const QColor middle = Middle(Draw());
  EXPECT_GT(middle.red(), 200);
  EXPECT_LT(middle.blue(), 20);
}

TEST_F(SceneRendererTest, AMaterialTheLibraryLacksIsDrawnInTheDefaultGrey) {
  AddSquare("Unknown", "Color9999", 0);
  const QColor middle = Middle(Draw());
  EXPECT_GT(middle.red(), 150);
  EXPECT_EQ(middle.red(), middle.green());
  EXPECT_EQ(middle.green(), middle.blue());
}

TEST_F(SceneRendererTest, HiddenGroupsAreNotDrawn) {
  AddSquare("Red", "Red", 0).SetVisible(false);
  EXPECT_EQ(Middle(Draw()), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(renderer.LastFrame().OpaquePolygons, 0);
}

TEST_F(SceneRendererTest, LDrawsNegativeYPointsUpOnScreen) {
  AddSquare("High", "Red", 0, false, -85);  // 60 units above the target
  const QImage image = Draw();
  int top = 0, bottom = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (image.pixelColor(x, y).red() > 200) (y < kHeight / 2 ? top : bottom)++;
  EXPECT_GT(top, 100);
  EXPECT_EQ(bottom, 0);
}

TEST_F(SceneRendererTest, TheFigureFitsTheViewAtTheFocalLength) {
  // A minifigure is about 130 units from hat to feet; at focal length 50 and distance 284 it
  // fills most of the view's height without being cut off.
  auto& tall = scene.Root().AddChild<scene::DummyCube>("Tall");
  tall.Polygons().Add(16, "Red", {{-20, -95, 0}, {20, -95, 0}, {20, 35, 0}, {-20, 35, 0}});
  const QImage image = Draw();
  int first = -1, last = -1;
  for (int y = 0; y < kHeight; ++y)
    if (image.pixelColor(kWidth / 2 - 5, y).red() > 200) {
      if (first < 0) first = y;
      last = y;
    }
  EXPECT_GT(first, 0);
  EXPECT_LT(last, kHeight - 1);
  EXPECT_GT(last - first, kHeight / 2);
}

}  // namespace
}  // namespace pawnsmith::test
