#include "scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"

namespace pawnsmith::scene {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Some unit vector at right angles to the unit vector u.
Vec3 AnyPerpendicular(const Vec3& u) {
  const Vec3 axis = std::fabs(u.X) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
  return Normalized(Cross(u, axis));
}
}  // namespace

void Camera::SetDirection(const Vec3& direction) {
  if (Length(direction) == 0) throw Error("A camera direction cannot be the zero vector");
  direction_ = direction;
  StructureChanged();
}

void Camera::SetUp(const Vec3& up) {
  if (Length(up) == 0) throw Error("A camera's up vector cannot be the zero vector");
  up_ = up;
  StructureChanged();
}

void Camera::SetDepthOfView(float depth) {
  if (!(depth > kNearPlane)) throw Error("The camera's depth of view must reach beyond its near plane");
  depthOfView_ = depth;
  StructureChanged();
}

void Camera::SetFocalLength(float millimetres) {
  if (!(millimetres > 0)) throw Error("The camera's focal length must be positive");
  focalLength_ = millimetres;
  StructureChanged();
}

void Camera::SetTargetObject(SceneObject* target) {
  target_ = target;
  StructureChanged();
}

Matrix4 Camera::ParentWorld() const { return Parent() ? Parent()->WorldTransform() : Matrix4::Identity(); }

void Camera::MoveAroundTarget(float pitchDegrees, float turnDegrees) {
  if (!target_) return;
  // Work in the parent's frame, where Position and Up live.
  const Vec3 target = TransformPoint(target_->WorldPosition(), InverseAffine(ParentWorld()));
  const Vec3 up = Normalized(up_);
  Vec3 offset = Position() - target;
  const float distance = Length(offset);
  if (distance == 0) return;

  if (pitchDegrees != 0) {
    // The angle between up and the offset is what a pitch changes; the side stays.
    const float along = Dot(offset, up);
    Vec3 side = offset - up * along;
    side = Length(side) > distance * 1e-6f ? Normalized(side) : AnyPerpendicular(up);
    const double polar = std::acos(std::clamp(double(along) / distance, -1.0, 1.0)) * 180 / kPi;
    const double pitched = std::clamp(polar + pitchDegrees, double(kPolarMargin), 180.0 - kPolarMargin);
    const double radians = pitched * kPi / 180;
    offset = (up * static_cast<float>(std::cos(radians)) + side * static_cast<float>(std::sin(radians))) * distance;
  }
  if (turnDegrees != 0) offset = RotateAbout(offset, up, turnDegrees);
  SetPosition(target + offset);
}

Vec3 Camera::WorldUp() const { return Normalized(TransformDirection(up_, ParentWorld())); }

Vec3 Camera::WorldLookAt() const {
  if (target_) return target_->WorldPosition();
  return WorldPosition() + Normalized(TransformDirection(direction_, ParentWorld()));
}

Matrix4 Camera::ViewMatrix() const {
  const Vec3 eye = WorldPosition();
  const Vec3 forward = Normalized(WorldLookAt() - eye);
  Vec3 right = Cross(forward, WorldUp());
  right = Length(right) > 1e-6f ? Normalized(right) : AnyPerpendicular(forward);
  const Vec3 up = Cross(right, forward);
  // The eye's frame (right, up, backward) in rows is the camera's world matrix; the view matrix
  // is its inverse: the transpose of the rotation, with the eye moved to the origin.
  Matrix4 view = Matrix4::Identity();
  const Vec3 axes[3] = {right, up, forward * -1};
  for (int column = 0; column < 3; ++column) {
    view.m[0][column] = axes[column].X;
    view.m[1][column] = axes[column].Y;
    view.m[2][column] = axes[column].Z;
    view.m[3][column] = -Dot(axes[column], eye);
  }
  return view;
}

Matrix4 Camera::ProjectionMatrix(int viewportWidth, int viewportHeight) const {
  const float width = static_cast<float>(std::max(viewportWidth, 1));
  const float height = static_cast<float>(std::max(viewportHeight, 1));
  const float n = kNearPlane, f = depthOfView_;
  // The 24 mm side of the frame spans the short side of the viewport.
  const float halfShort = n * kHalfFrameSide / focalLength_;
  const float halfWidth = width <= height ? halfShort : halfShort * width / height;
  const float halfHeight = width <= height ? halfShort * height / width : halfShort;
  Matrix4 p;
  p.m[0][0] = n / halfWidth;
  p.m[1][1] = n / halfHeight;
  p.m[2][2] = -(f + n) / (f - n);
  p.m[2][3] = -1;
  p.m[3][2] = -2 * f * n / (f - n);
  return p;
}

}  // namespace pawnsmith::scene
