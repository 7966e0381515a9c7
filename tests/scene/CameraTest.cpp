// The preview camera orbiting its target, and the matrices a renderer takes from it.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/Camera.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"

namespace pawnsmith::scene {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
  EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

float Degrees(const Vec3& a, const Vec3& b) {
  return static_cast<float>(std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0f, 1.0f)) * 180 /
                            3.14159265358979323846);
}

// The preview's set-up: the camera under its target, LDraw's negative Y up.
class OrbitCamera : public ::testing::Test {
protected:
  void SetUp() override {
    target.SetPosition({0, -25, 0});
    camera.SetPosition({50, 0, -280});
    camera.SetDirection({0, 0, 1});
    camera.SetUp({0, -1, 0});
    camera.SetTargetObject(&target);
    camera.SetDepthOfView(400);
    camera.SetFocalLength(50);
  }
  Vec3 Offset() const { return camera.WorldPosition() - target.WorldPosition(); }

  Scene scene;
  DummyCube& target = scene.Root().AddChild<DummyCube>("Target");
  Camera& camera = target.AddChild<Camera>("GLCamera1");
  LightSource& light = camera.AddChild<LightSource>("GLLightSource1");
  const float distance = std::sqrt(50.0f * 50 + 280.0f * 280);
};

struct TurnCase {
  float degrees;
  Vec3 offset;
};

TEST_F(OrbitCamera, ATurnGoesAroundTheUpAxisThroughTheTarget) {
  // With up = -Y a right-handed turn of 90 takes (50, 0, -280) to (280, 0, 50).
  const TurnCase cases[] = {
      {90, {280, 0, 50}}, {-90, {-280, 0, -50}}, {180, {-50, 0, 280}}, {360, {50, 0, -280}}, {0, {50, 0, -280}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    camera.SetPosition({50, 0, -280});
    camera.MoveAroundTarget(0, c.degrees);
    ExpectNear(Offset(), c.offset, 0.01f);
    EXPECT_NEAR(Length(Offset()), distance, kTolerance);
  }
}

TEST_F(OrbitCamera, APositiveTurnMovesTheCameraToItsRight) {
  const Vec3 right = Cross(Normalized(Offset() * -1), camera.WorldUp());
  const Vec3 before = Offset();
  camera.MoveAroundTarget(0, 5);
  EXPECT_GT(Dot(Offset() - before, right), 0);
}

TEST_F(OrbitCamera, APitchTiltsTheCameraOverTheTargetKeepingItsSide) {
  camera.MoveAroundTarget(30, 0);  // away from up: the camera sinks below the target (+Y is down)
  EXPECT_NEAR(Length(Offset()), distance, kTolerance);
  EXPECT_NEAR(Degrees(Offset(), camera.WorldUp()), 120, 0.01f);
  EXPECT_GT(Offset().Y, 0);
  // The horizontal direction is the same as before.
  const Vec3 side = Normalized({Offset().X, 0, Offset().Z});
  ExpectNear(side, Normalized({50, 0, -280}));

  camera.MoveAroundTarget(-60, 0);
  EXPECT_NEAR(Degrees(Offset(), camera.WorldUp()), 60, 0.01f);
  EXPECT_LT(Offset().Y, 0);
}

TEST_F(OrbitCamera, APitchStopsShortOfThePoles) {
  camera.MoveAroundTarget(500, 0);
  EXPECT_NEAR(Degrees(Offset(), camera.WorldUp()), 180 - Camera::kPolarMargin, 0.01f);
  camera.MoveAroundTarget(-500, 0);
  EXPECT_NEAR(Degrees(Offset(), camera.WorldUp()), Camera::kPolarMargin, 0.01f);
  EXPECT_NEAR(Length(Offset()), distance, kTolerance);
  // Turning still works up there.
  camera.MoveAroundTarget(0, 90);
  EXPECT_NEAR(Length(Offset()), distance, kTolerance);
}

TEST_F(OrbitCamera, ManySmallMovesAddUpWithoutDrift) {
  // A drag of ten pixels in ten moves turns as far as one move of ten degrees.
  Camera& other = target.AddChild<Camera>("Other");
  other.SetPosition(camera.Position());
  other.SetUp(camera.Up());
  other.SetTargetObject(&target);
  for (int i = 0; i < 10; ++i) camera.MoveAroundTarget(0, -1);
  other.MoveAroundTarget(0, -10);
  ExpectNear(camera.WorldPosition(), other.WorldPosition(), 0.01f);

  for (int i = 0; i < 3600; ++i) camera.MoveAroundTarget((i % 7) - 3, 1.5f);
  EXPECT_NEAR(Length(Offset()), distance, 0.05f);
}

TEST_F(OrbitCamera, TheLightMovesWithTheCamera) {
  camera.MoveAroundTarget(20, 70);
  ExpectNear(light.WorldPosition(), camera.WorldPosition());
  EXPECT_EQ(light.ConstAttenuation, 1);
  EXPECT_EQ(light.SpotCutOff, 180);
}

TEST_F(OrbitCamera, TheViewLooksAtTheTargetWithUpOnTop) {
  camera.MoveAroundTarget(15, 40);
  const Matrix4 view = camera.ViewMatrix();
  ExpectNear(TransformPoint(camera.WorldPosition(), view), {0, 0, 0});
  const Vec3 target_in_eye = TransformPoint(target.WorldPosition(), view);
  EXPECT_NEAR(target_in_eye.X, 0, kTolerance);
  EXPECT_NEAR(target_in_eye.Y, 0, kTolerance);
  EXPECT_NEAR(target_in_eye.Z, -distance, 0.01f);
  // A point above the target (LDraw's -Y) is above the middle of the screen.
  EXPECT_GT(TransformPoint(target.WorldPosition() + Vec3{0, -10, 0}, view).Y, 0);
}

TEST_F(OrbitCamera, TheProjectionKeepsWhatLiesWithinTheDepthOfView) {
  const Matrix4 projection = camera.ProjectionMatrix(177, 249);
  auto depth = [&](float z) {
    const Matrix4& p = projection;
    const float clipZ = z * p(2, 2) + p(3, 2);
    const float clipW = z * p(2, 3);
    return clipZ / clipW;
  };
  EXPECT_NEAR(depth(-Camera::kNearPlane), -1, 1e-4);
  EXPECT_NEAR(depth(-400), 1, 1e-4);
  EXPECT_LT(depth(-distance), 1);
  // The narrow side sees 24 mm of a 50 mm lens: tan(half angle) = 12 / 50.
  EXPECT_NEAR(projection(0, 0), 50.0f / 12, 1e-4);
  EXPECT_NEAR(projection(1, 1), 50.0f / 12 * 177 / 249, 1e-4);
}

TEST(CameraWithoutTarget, DoesNotOrbitAndLooksAlongItsDirection) {
  Scene scene;
  Camera& camera = scene.Root().AddChild<Camera>("Free");
  camera.SetPosition({1, 2, 3});
  camera.MoveAroundTarget(10, 10);
  EXPECT_EQ(camera.Position(), (Vec3{1, 2, 3}));
  ExpectNear(camera.WorldLookAt(), {1, 2, 2});
  EXPECT_THROW(camera.SetUp({0, 0, 0}), Error);
}

}  // namespace
}  // namespace pawnsmith::scene
