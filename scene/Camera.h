#pragma once
// A perspective camera. Its own transform is its position relative to its parent; where it looks
// is given by Direction and Up (relative to the parent), or, with a target object, at the target.
//
// MoveAroundTarget(pitch, turn) orbits the target in degrees, keeping the distance and the up
// vector: the turn rotates the camera about the up axis through the target (right-handed, so a
// positive turn moves the camera to its right), the pitch about the camera's right axis through
// the target (a positive pitch moves it away from the up side). The pitch stops one degree short
// of the up axis on either side so that the view never looks along it.
//
// For drawing: ViewMatrix() and ProjectionMatrix(width, height), both in row-vector form, ready
// for glLoadMatrixf. The focal length is in millimetres of a 35 mm frame whose short side (24 mm)
// spans the viewport's short side; the near plane is 1 unit away and the far plane DepthOfView.
#include "scene/SceneObject.h"

namespace pawnsmith::scene {

class Camera : public SceneObject {
public:
  static constexpr float kNearPlane = 1;
  // Half the short side of the 35 mm frame, in millimetres.
  static constexpr float kHalfFrameSide = 12;
  static constexpr float kPolarMargin = 1;  // degrees

  Camera(Scene& scene, std::string name) : SceneObject(scene, std::move(name)) {}

  const Vec3& Direction() const { return direction_; }
  void SetDirection(const Vec3& direction);
  const Vec3& Up() const { return up_; }
  void SetUp(const Vec3& up);
  float DepthOfView() const { return depthOfView_; }
  void SetDepthOfView(float depth);
  float FocalLength() const { return focalLength_; }
  void SetFocalLength(float millimetres);

  SceneObject* TargetObject() const { return target_; }
  void SetTargetObject(SceneObject* target);

  void MoveAroundTarget(float pitchDegrees, float turnDegrees);

  Vec3 WorldUp() const;
  // Where the camera looks, in world coordinates: the target, or one unit along Direction.
  Vec3 WorldLookAt() const;
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(int viewportWidth, int viewportHeight) const;

private:
  Matrix4 ParentWorld() const;

  Vec3 direction_{0, 0, -1};
  Vec3 up_{0, 1, 0};
  float depthOfView_ = 100;
  float focalLength_ = 50;
  SceneObject* target_ = nullptr;
};

}  // namespace pawnsmith::scene
