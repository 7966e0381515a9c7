#pragma once
// A small scene drawn offscreen for the renderer's pixel tests: the colour materials with a few
// library colours, a head-on camera, squares and prisms about the camera's target, and the
// picture's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "ldraw/LibraryColors.h"
#include "preview/ColorMaterials.h"
#include "preview/FigureScene.h"
#include "scene/offscreen/OsMesaCanvas.h"

namespace pawnsmith::test {

using scene::Vec3;

constexpr int kWidth = 120, kHeight = 160;
constexpr ui::ColorRef kWhite = 0x00FFFFFF;
constexpr float kCentreY = -25;  // the camera's target, in the middle of the picture

// LDConfig.ldr's lines for 0 and 71; the edges of 4 and 1 are made up, so that each way of
// colouring a line shows as a colour of its own.
constexpr std::string_view kLibraryColours =
    "0 !COLOUR Black              CODE   0   VALUE #1B2A34   EDGE #808080\n"
    "0 !COLOUR Red                CODE   4   VALUE #C91A09   EDGE #00FF00\n"
    "0 !COLOUR Blue               CODE   1   VALUE #0055BF   EDGE #FF00FF\n"
    "0 !COLOUR Light_Bluish_Grey  CODE  71   VALUE #A0A5A9   EDGE #333333\n";

struct Rgb {
  int R, G, B;
  int Sum() const { return R + G + B; }
};

inline Rgb PixelAt(const offscreen::Picture& picture, int x, int y) {
  const std::uint8_t* p = picture.At(x, y);
  return {p[0], p[1], p[2]};
}

// The colour materials, with the library colours above, and the camera at the view.
inline scene::Camera& PrepareScene(scene::Scene& scene, ViewAngles view) {
  CreateColorMaterials(scene.Materials());
  ApplyLibraryColors(scene.Materials(), ParseLibraryColors(kLibraryColours));
  const FigureScene figure(scene);
  figure.FrameView(view, kWidth, kHeight);
  return figure.Camera();
}

// The first and last columns of the middle row that are not (nearly) white; -1 when none are.
struct Extent {
  int First = -1, Last = -1;
};
inline Extent MiddleRowExtent(const offscreen::Picture& picture) {
  Extent extent;
  for (int x = 0; x < picture.Width; ++x)
    if (PixelAt(picture, x, picture.Height / 2).Sum() < 3 * 250) {
      if (extent.First < 0) extent.First = x;
      extent.Last = x;
    }
  return extent;
}

class OffscreenRenderTest : public ::testing::Test {
protected:
  void SetUp() override { camera = &PrepareScene(scene, {0, 0}); }  // head-on, from -Z

  scene::DummyCube& AddObject(const std::string& name) { return scene.Root().AddChild<scene::DummyCube>(name); }

  // A square of side 2 * half facing the camera (or away) at depth z, centred on (x, the target).
  static void AddSquare(scene::DummyCube& object, int color, float z, float half = 20, float x = 0,
                        bool reversed = false) {
    const float top = kCentreY - half, bottom = kCentreY + half, left = x - half, right = x + half;
    const std::string material = ColorMaterialName(color);
    if (reversed)
      object.Polygons().Add(color, material, {{left, top, z}, {left, bottom, z}, {right, bottom, z}, {right, top, z}});
    else
      object.Polygons().Add(color, material, {{left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}});
  }

  offscreen::Picture Draw() { return offscreen::RenderOffscreen(scene, *camera, kWhite, kWidth, kHeight); }

  scene::Scene scene;
  scene::Camera* camera = nullptr;
};

// A prism of `sides` faces round the vertical axis through the target, radius 40.
inline void AddPrism(scene::DummyCube& object, int sides) {
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    const float b = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p{40 * std::cos(a), kCentreY - 30, 40 * std::sin(a)}, q{40 * std::cos(b), kCentreY - 30, 40 * std::sin(b)};
    object.Polygons().Add(4, ColorMaterialName(4), {p, q, {q.X, kCentreY + 30, q.Z}, {p.X, kCentreY + 30, p.Z}});
  }
}

}  // namespace pawnsmith::test
