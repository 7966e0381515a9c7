// The box of pixels a scene can cover in a camera's frame, by projecting every point of its groups.
#include "scene/Footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "scene/DummyCube.h"

namespace pawnsmith::scene {

namespace {

// Nearer to the eye than this (in the projection's w) a point counts as at the eye.
constexpr float kNearestW = 1e-4f;

struct Extent {
  float Left = std::numeric_limits<float>::max(), Bottom = std::numeric_limits<float>::max();
  float Right = std::numeric_limits<float>::lowest(), Top = std::numeric_limits<float>::lowest();
  bool Unbounded = false;
};

// Grows the extent by the points, in normalized device coordinates, as p * toClip projects them.
void Add(Extent& extent, std::span<const Vec3> points, const Matrix4& toClip) {
  for (const Vec3& p : points) {
    const auto clip = [&](int column) {
      return p.X * toClip(0, column) + p.Y * toClip(1, column) + p.Z * toClip(2, column) + toClip(3, column);
    };
    const float w = clip(3);
    if (w < kNearestW) {
      extent.Unbounded = true;
      return;
    }
    const float x = clip(0) / w, y = clip(1) / w;
    extent.Left = std::min(extent.Left, x);
    extent.Right = std::max(extent.Right, x);
    extent.Bottom = std::min(extent.Bottom, y);
    extent.Top = std::max(extent.Top, y);
  }
}

int Clamp(float pixel, int side) {
  return static_cast<int>(std::clamp(pixel, 0.0f, static_cast<float>(side)));
}

}  // namespace

PixelBox Footprint(const Scene& scene, const Camera& camera, int frameWidth, int frameHeight,
                   int margin) {
  const Matrix4 viewToClip = camera.ViewMatrix() * camera.ProjectionMatrix(frameWidth, frameHeight);
  Extent extent;
  scene.ForEachGroup([&](const DummyCube& group, const Matrix4& world) {
    if (extent.Unbounded) return;
    const Matrix4 toClip = world * viewToClip;
    Add(extent, group.Polygons().Points(), toClip);
    Add(extent, group.Edges().Points(), toClip);
  });
  if (extent.Unbounded) return {0, 0, frameWidth, frameHeight};
  if (extent.Right < extent.Left) return {};
  const auto pixelX = [&](float x) { return (x + 1) / 2 * static_cast<float>(frameWidth); };
  const auto pixelY = [&](float y) { return (y + 1) / 2 * static_cast<float>(frameHeight); };
  const PixelBox box{Clamp(std::floor(pixelX(extent.Left)) - static_cast<float>(margin), frameWidth),
                     Clamp(std::floor(pixelY(extent.Bottom)) - static_cast<float>(margin), frameHeight),
                     Clamp(std::ceil(pixelX(extent.Right)) + static_cast<float>(margin), frameWidth),
                     Clamp(std::ceil(pixelY(extent.Top)) + static_cast<float>(margin), frameHeight)};
  return box.Empty() ? PixelBox{} : box;
}

}  // namespace pawnsmith::scene
