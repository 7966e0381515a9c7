// The renderer's pictures, drawn offscreen without any display: edge lines where they are and
// in the colour their number gives (optional lines too), the library's colours, smooth against faceted shading, no
// black faces away from the light, and translucent polygons blended back to front whatever
// order the scene holds them in; every row of a picture of any size, and the same picture when
// only the box where the scene lies is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "preview/FigureScene.h"
#include "scene/offscreen/OsMesaCanvas.h"
#include "app/render/Picture.h"
#include "preview/ColorMaterials.h"
#include "tests/scene/OffscreenScene.h"
#include "scene/LightSource.h"

namespace pawnsmith::test {
namespace {

TEST_F(OffscreenRenderTest, AnEdgeLineIsADarkLineWhereItLies) {
  auto& square = AddObject("Square");
  AddSquare(square, 15, 0);
  square.Edges().Add(24, ColorMaterialName(24), {-20, kCentreY, 0}, {20, kCentreY, 0});
  const offscreen::Picture picture = Draw();
  // The line may fall between two rows of pixels: its darkness is summed over the rows about it.
  // Drawn in colour 24 (51 of 255) it takes about one pixel's worth of the white away.
  int darkness = 0;
  for (int y = kHeight / 2 - 3; y <= kHeight / 2 + 3; ++y) darkness += 3 * 255 - PixelAt(picture, kWidth / 2, y).Sum();
  EXPECT_GT(darkness, 3 * 120);
  EXPECT_LT(darkness, 3 * 2 * 204);
  // Away from the line the square is white-lit, and the line ends with the square.
  EXPECT_GT(PixelAt(picture, kWidth / 2, kHeight / 2 - 8).Sum(), 3 * 200);
  EXPECT_GT(PixelAt(picture, kWidth / 2, kHeight / 2 + 8).Sum(), 3 * 200);
  EXPECT_EQ(PixelAt(picture, 2, kHeight / 2).Sum(), 3 * 255);
}

TEST_F(OffscreenRenderTest, EachLineTakesTheColourItsNumberGives) {
  struct Case {
    const char* name;
    int lineColor;
    Rgb expected;
  };
  // On a white square in red (4, as a slot's colour): 16 is the object's colour, 24 the edge
  // colour of the object's colour, any other number its own edge colour.
  const Case cases[] = {{"16: the object's colour", 16, {0xC9, 0x1A, 0x09}},
                        {"24: the edge of the object's colour", 24, {0x00, 0xFF, 0x00}},
                        {"1: its own edge colour", 1, {0xFF, 0x00, 0xFF}}};
  // Optional lines take their colour as edge lines do; these have both control points below
  // them, so they are drawn.
  for (const bool optional : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(optional ? "optional lines" : "edge lines");
    auto& square = AddObject(std::string(c.name) + (optional ? " optional" : ""));
    AddSquare(square, 15, 0);
    // Four lines side by side, so that one pixel of the picture lies wholly on lines.
    for (const float dy : {-0.6f, -0.2f, 0.2f, 0.6f}) {
      const float y = kCentreY + dy;
      if (optional)
        square.OptionalLines().Add(c.lineColor, ColorMaterialName(c.lineColor),
                                   std::vector<Vec3>{{-20, y, 0}, {20, y, 0}, {-10, y + 5, 0}, {10, y + 5, 0}});
      else
        square.Edges().Add(c.lineColor, ColorMaterialName(c.lineColor), {-20, y, 0}, {20, y, 0});
    }
    square.Polygons().RecolorMainColor(ColorMaterialName(4));
    const offscreen::Picture picture = Draw();
    const Rgb middle = PixelAt(picture, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(middle.R, c.expected.R, 40);
    EXPECT_NEAR(middle.G, c.expected.G, 40);
    EXPECT_NEAR(middle.B, c.expected.B, 40);
    square.SetVisible(false);
  }
}

TEST_F(OffscreenRenderTest, LightBluishGreyIsLighterThanBlackAndNotRed) {
  const int colors[] = {0, 4, 71};
  for (int i = 0; i < 3; ++i) AddSquare(AddObject("Square" + std::to_string(i)), colors[i], 0, 8, -25.0f + 25 * i);
  const offscreen::Picture picture = Draw();
  // The squares' centres: 25 units apart about the middle.
  const int step = [&] {
    for (int x = kWidth / 2; x < kWidth; ++x)
      if (PixelAt(picture, x, kHeight / 2).Sum() == 3 * 255) return (x - kWidth / 2) * 25 / 8;
    return 0;
  }();
  ASSERT_GT(step, 0);
  const Rgb black = PixelAt(picture, kWidth / 2 - step, kHeight / 2);
  const Rgb red = PixelAt(picture, kWidth / 2, kHeight / 2);
  const Rgb grey = PixelAt(picture, kWidth / 2 + step, kHeight / 2);
  EXPECT_GT(grey.Sum(), black.Sum() + 3 * 60);
  EXPECT_GT(red.R, red.G + 100);
  EXPECT_LT(std::abs(grey.R - grey.G), 20);  // grey, where 4 is red
  EXPECT_GT(std::abs(grey.G - red.G), 60);
}

TEST_F(OffscreenRenderTest, ACurvedSurfaceShadesSmoothlyAndACreaseShows) {
  struct Case {
    const char* name;
    int sides;
    bool smooth;
  };
  const Case cases[] = {{"24 sides: a cylinder", 24, true}, {"6 sides: a prism", 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = AddObject(c.name);
    AddPrism(object, c.sides);
    const offscreen::Picture picture = Draw();
    // Across the middle 70 % of the middle row: neighbouring pixels step by little on a curve,
    // by much at a crease (the hexagon's lie at a quarter and three quarters of its width).
    const auto [first, last] = MiddleRowExtent(picture);
    ASSERT_GT(last - first, 40);
    const int margin = (last - first) * 15 / 100;
    int largestStep = 0;
    for (int x = first + margin; x < last - margin; ++x)
      largestStep = std::max(largestStep, std::abs(PixelAt(picture, x + 1, kHeight / 2).R - PixelAt(picture, x, kHeight / 2).R));
    if (c.smooth)
      EXPECT_LE(largestStep, 6);
    else
      EXPECT_GE(largestStep, 30);
    object.SetVisible(false);
  }
}

TEST_F(OffscreenRenderTest, AFaceTheLightDoesNotReachIsNotBlack) {
  // The scene's light moved behind the square: what the camera sees of it gets only the
  // ambient and the fill light, on either face.
  scene.Get<scene::LightSource>("GLLightSource1").SetPosition({0, 0, 600});
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "back face" : "front face");
    auto& square = AddObject(reversed ? "Back" : "Front");
    AddSquare(square, 4, 0, 20, 0, reversed);
    const Rgb middle = PixelAt(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.R, 60);  // the ambient light of old alone gave 41
    EXPECT_LT(middle.R, 200);  // and the key light is not there
    square.SetVisible(false);
  }
}

TEST_F(OffscreenRenderTest, TranslucentPolygonsBlendBackToFrontWhateverTheirOrder) {
  // Trans clear (47) far, trans dark blue (33) near: the near one's blue must come out on top.
  struct Case {
    const char* name;
    bool oneObject;
    bool nearFirst;
  };
  const Case cases[] = {{"two objects, near first", false, true},
                        {"two objects, far first", false, false},
                        {"one object, near first", true, true},
                        {"one object, far first", true, false}};
  std::optional<Rgb> reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& a = AddObject(std::string(c.name) + " a");
    auto& b = c.oneObject ? a : AddObject(std::string(c.name) + " b");
    const auto addNear = [&](scene::DummyCube& o) { AddSquare(o, 36, -20); };  // trans red, near
    const auto addFar = [&](scene::DummyCube& o) { AddSquare(o, 33, 10); };    // trans dark blue, far
    if (c.nearFirst) {
      addNear(a);
      addFar(b);
    } else {
      addFar(a);
      addNear(b);
    }
    const Rgb middle = PixelAt(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.R, middle.B + 30);  // the near red over the far blue
    if (reference) {
      EXPECT_NEAR(middle.R, reference->R, 2);
      EXPECT_NEAR(middle.G, reference->G, 2);
      EXPECT_NEAR(middle.B, reference->B, 2);
    } else {
      reference = middle;
    }
    a.SetVisible(false);
    b.SetVisible(false);
  }
}

TEST_F(OffscreenRenderTest, EveryRowOfAnySizeIsDrawn) {
  // Nothing in view: every pixel must be the background, whatever the size, so that a row the
  // drawing or the averaging down skips shows (a size smaller than its bands of rows, odd ones).
  constexpr ui::ColorRef kBackground = 0x00336699;  // 0x00BBGGRR
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {3, 3}, {37, 23}, {5, 161}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const offscreen::Picture picture = offscreen::RenderOffscreen(scene, *camera, kBackground, size.width, size.height);
    ASSERT_EQ(picture.Width, size.width);
    ASSERT_EQ(picture.Height, size.height);
    int wrong = 0;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const Rgb p = PixelAt(picture, x, y);
        if (p.R != 0x99 || p.G != 0x66 || p.B != 0x33) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(OffscreenRenderTest, DrawingJustWhereTheSceneLiesGivesTheWholeFramesPicture) {
  // Each scene drawn in its box and drawn over the whole frame: the same picture but for the
  // rounding of a few pixels along outlines, so that no box cuts off a face or a line.
  const auto addLine = [](scene::DummyCube& o, Vec3 a, Vec3 b) { o.Edges().Add(0, ColorMaterialName(0), a, b); };
  struct Case {
    const char* name;
    std::function<void(scene::DummyCube&)> add;
  };
  const Case cases[] = {
      {"a square in the middle", [](scene::DummyCube& o) { AddSquare(o, 4, 0, 10); }},
      {"a square partly out of the frame", [](scene::DummyCube& o) { AddSquare(o, 4, 0, 20, 45); }},
      {"a line alone, at the box's edge", [&](scene::DummyCube& o) { addLine(o, {-5, kCentreY - 30, 0}, {5, kCentreY + 30, 0}); }},
      {"a square and a line far from it",
       [&](scene::DummyCube& o) {
         AddSquare(o, 1, 0, 5, -20);
         addLine(o, {20, kCentreY - 5, -10}, {25, kCentreY + 40, 10});
       }},
      {"a square reaching behind the eye",
       [](scene::DummyCube& o) {
         o.Polygons().Add(4, ColorMaterialName(4), {{-5, kCentreY, 0}, {5, kCentreY, 0}, {0, kCentreY + 5, -400}});
       }},
  };
  offscreen::OsMesaCanvas canvas(kWidth, kHeight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = AddObject(c.name);
    c.add(object);
    const offscreen::Picture boxed = canvas.Draw(scene, *camera, kWhite);
    const offscreen::Picture whole = canvas.Draw(scene, *camera, kWhite, offscreen::OsMesaCanvas::Framing::WholeFrame);
    ASSERT_EQ(boxed.Rgb.size(), whole.Rgb.size());
    int differing = 0, drawn = 0, largest = 0;
    for (std::size_t i = 0; i < whole.Rgb.size(); ++i) {
      const int step = std::abs(boxed.Rgb[i] - whole.Rgb[i]);
      if (step > 0) ++differing;
      if (whole.Rgb[i] != 255) ++drawn;
      largest = std::max(largest, step);
    }
    EXPECT_GT(drawn, 0);  // the scene shows at all
    EXPECT_LE(differing, 12);
    EXPECT_LE(largest, 48);
    object.SetVisible(false);
  }
}

}  // namespace
}  // namespace pawnsmith::test
