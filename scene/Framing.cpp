// Framing a scene: for a fixed direction of view the nearest eye position whose frustum holds
// every point. Along each axis of the frame a point p (across a, depth c) shows when
// |a - eyeA| <= t * (c - eyeC); the nearest eye for all points together follows from the points'
// extreme values of a - t c and a + t c, exactly, without searching.
#include "scene/Framing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace pawnsmith::scene {

namespace {

// The eye keeps this far before the nearest point beyond the near plane.
constexpr float kNearClearance = 0.1f;
// The far plane lies this much beyond the farthest point.
constexpr float kFarClearance = 1.0f;
// The longest a lens gets for a speck of a part.
constexpr float kMaxLensFactor = 1000;

struct Extremes {
  float LowAcross = std::numeric_limits<float>::lowest();  // max of a - t c
  float HighAcross = std::numeric_limits<float>::max();    // min of a + t c
  float LowUp = std::numeric_limits<float>::lowest();
  float HighUp = std::numeric_limits<float>::max();
  float Nearest = std::numeric_limits<float>::max();
  float Farthest = std::numeric_limits<float>::lowest();
  bool Any = false;
};

}  // namespace

std::optional<Frame> FitFrame(const Scene& scene, const Vec3& look, const Vec3& up, float halfAcross, float halfUp,
                              float margin) {
  const Vec3 forward = Normalized(look);
  const Vec3 right = Normalized(Cross(forward, up));
  const Vec3 upward = Cross(right, forward);
  if (Length(right) == 0) return std::nullopt;
  const float keep = 1 - std::clamp(margin, 0.0f, 0.9f);
  const float tx = halfAcross * keep, ty = halfUp * keep;
  Extremes e;
  // Each point in the frame's axes: across, up and along the view.
  const auto eachPoint = [&](const auto& visit) {
    scene.ForEachGroup([&](const DummyCube& group, const Matrix4& world) {
      // The world transform folded into the axes: three dot products a point.
      Vec3 axes[3];
      float offsets[3];
      const Vec3 directions[3] = {right, upward, forward};
      for (int k = 0; k < 3; ++k) {
        axes[k] = {Dot(world.Row(0), directions[k]), Dot(world.Row(1), directions[k]), Dot(world.Row(2), directions[k])};
        offsets[k] = Dot(world.Row(3), directions[k]);
      }
      for (const std::span<const Vec3> points : {group.Polygons().Points(), group.Edges().Points()})
        for (const Vec3& p : points) visit(Dot(p, axes[0]) + offsets[0], Dot(p, axes[1]) + offsets[1], Dot(p, axes[2]) + offsets[2]);
    });
  };
  eachPoint([&](float a, float b, float c) {
    e.LowAcross = std::max(e.LowAcross, a - tx * c);
    e.HighAcross = std::min(e.HighAcross, a + tx * c);
    e.LowUp = std::max(e.LowUp, b - ty * c);
    e.HighUp = std::min(e.HighUp, b + ty * c);
    e.Nearest = std::min(e.Nearest, c);
    e.Farthest = std::max(e.Farthest, c);
    e.Any = true;
  });
  if (!e.Any) return std::nullopt;
  // The eye stands at depth -behind along the view; every point then shows once behind is at
  // least this on both axes.
  const float fitting = std::max((e.LowAcross - e.HighAcross) / (2 * tx), (e.LowUp - e.HighUp) / (2 * ty));
  const float behind = std::max(fitting, Camera::kNearPlane + kNearClearance - e.Nearest);
  const float across = (e.LowAcross + e.HighAcross) / 2, high = (e.LowUp + e.HighUp) / 2;
  const float middle = (e.Nearest + e.Farthest) / 2;
  Frame frame;
  frame.Target = right * across + upward * high + forward * middle;
  frame.Distance = middle + behind;
  frame.FarReach = e.Farthest + behind + kFarClearance;
  if (behind > fitting) {
    // Held back by the near plane: the widest the points spread at this distance, against the
    // view's, is how much longer the lens may be.
    float spreadAcross = 0, spreadUp = 0;
    eachPoint([&](float a, float b, float c) {
      spreadAcross = std::max(spreadAcross, std::fabs(a - across) / (c + behind));
      spreadUp = std::max(spreadUp, std::fabs(b - high) / (c + behind));
    });
    frame.LensFactor = std::max(1.0f, std::min(spreadAcross > 0 ? tx / spreadAcross : kMaxLensFactor,
                                               spreadUp > 0 ? ty / spreadUp : kMaxLensFactor));
    frame.LensFactor = std::min(frame.LensFactor, kMaxLensFactor);
  }
  return frame;
}

bool FrameCamera(const Scene& scene, Camera& camera, DummyCube& target, int width, int height, float margin) {
  const Vec3 eye = camera.WorldPosition();
  const Vec3 look = camera.WorldLookAt() - eye;
  if (Length(look) == 0) return false;
  // The projection's tangents: the short side of the frame spans the lens's 24 mm.
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  const float halfShort = Camera::kHalfFrameSide / camera.FocalLength();
  const float halfAcross = w <= h ? halfShort : halfShort * w / h;
  const float halfUp = w <= h ? halfShort * h / w : halfShort;
  const auto frame = FitFrame(scene, look, camera.WorldUp(), halfAcross, halfUp, margin);
  if (!frame) return false;
  // The target's parent frame is the world's but for a move; the camera's offset is in it.
  const Matrix4 parentWorld = target.Parent() ? target.Parent()->WorldTransform() : Matrix4::Identity();
  target.SetPosition(TransformPoint(frame->Target, InverseAffine(parentWorld)));
  const Vec3 back = TransformDirection(Normalized(look), InverseAffine(target.WorldTransform())) * -frame->Distance;
  camera.SetPosition(back);
  camera.SetDepthOfView(std::max(frame->FarReach, Camera::kNearPlane * 2));
  camera.SetFocalLength(camera.FocalLength() * frame->LensFactor);
  return true;
}

}  // namespace pawnsmith::scene
